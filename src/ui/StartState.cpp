// The start-up state of both windows, kept so that the program can return to it.
#include "ui/StartState.h"

#include "match/MatchState.h"
#include "platform/Application.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QSignalBlocker>

namespace {

// Found by kind among each form's own controls, so that none is missed.
template <typename Control> std::vector<Control*> controlsOf(QWidget& form) {
    // Looks at the form's direct children only; a control nested inside another one is not found.
    // The cast drops the children of other kinds.
    std::vector<Control*> found;
    for (QWidget* w : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (auto* control = dynamic_cast<Control*>(w))
            found.push_back(control);
    return found;
}

// The place in this array ties a live timer to its saved entry in timers_. The constructor and
// restore both go through it, so the order must be the same for both; storesOf works likewise.
std::array<platform::Timer*, 3> timersOf(TForm1& f) {
    return {f.Timer1.get(), f.Timer2.get(), f.Timer3.get()};
}

std::array<platform::LineStore*, 5> storesOf(TForm1& f) {
    return {f.ListBox1.get(), f.ListBox2.get(), f.ListBox3.get(), f.ListBox4.get(),
            f.ListBox5.get()};
}

} // namespace

// Has to be built before anything changes the windows, since whatever it reads becomes the start
// state. It keeps references and pointers to the forms and their controls, so both windows must
// outlive it.
StartState::StartState(TForm1& main, TForm2& statistics)
    : main_(main), statistics_(statistics), sliderPosition_(main.TrackBar1->position()),
      sliderHint_(main.TrackBar1->hint()), sliderEnabled_(main.TrackBar1->isEnabled()),
      shootoutMatch_(main.ShootoutMatch), shootoutStartLine_(main.ShootoutStartLine) {
    for (QWidget* form : {static_cast<QWidget*>(&main), static_cast<QWidget*>(&statistics)}) {
        for (platform::Label* l : controlsOf<platform::Label>(*form))
            labels_.push_back({l, l->caption(), l->color()});
        for (platform::SpeedButton* b : controlsOf<platform::SpeedButton>(*form))
            buttons_.push_back({b, b->caption(), b->isEnabled()});
    }
    const auto timers = timersOf(main);
    for (size_t i = 0; i < timers.size(); ++i)
        timers_[i] = {timers[i]->enabled(), timers[i]->interval()};
    const auto stores = storesOf(main);
    for (size_t i = 0; i < stores.size(); ++i)
        for (long long k = 0; k < stores[i]->count(); ++k)
            stores_[i].emplace_back(stores[i]->line(k));
}

void StartState::restore() {
    // The timers first, so that no tick comes while the rest goes back.
    const auto timers = timersOf(main_);
    for (size_t i = 0; i < timers.size(); ++i) {
        timers[i]->setEnabled(timers_[i].enabled);
        timers[i]->setInterval(timers_[i].interval);
    }
    ResetMatchState();
    for (const LabelState& s : labels_) {
        s.label->setCaption(s.caption);
        s.label->setColor(s.color);
    }
    for (const ButtonState& s : buttons_) {
        s.button->setCaption(s.caption);
        s.button->setEnabled(s.enabled);
    }
    {
        // Only the move itself is silent: the blocker ends with this scope. The hint, which the
        // slider's handler would set, is put back separately below.
        const QSignalBlocker quiet(main_.TrackBar1);
        main_.TrackBar1->setPosition(sliderPosition_);
    }
    main_.TrackBar1->setHint(sliderHint_);
    main_.TrackBar1->setEnabled(sliderEnabled_);
    const auto stores = storesOf(main_);
    for (size_t i = 0; i < stores.size(); ++i) {
        // Emptied first, so that the saved lines replace what a match left there instead of adding
        // to it.
        stores[i]->clear();
        for (const std::string& line : stores_[i])
            stores[i]->add(line);
    }
    main_.ShootoutMatch = shootoutMatch_;
    main_.ShootoutStartLine = shootoutStartLine_;

    if (statistics_.isVisible())
        statistics_.hideForm();
    // A window already on screen gets no activation from being shown, so one is queued for it;
    // either way the main window is activated, as at start-up.
    if (main_.isVisible())
        platform::app().queueActivation(&main_);
    else
        main_.showForm(); // its activation follows
    main_.raise();
    main_.activateWindow();
}
