// The main window on the desktop: shortcuts, context menus, accessible names, dropped files,
// hints, the commentary so far and the return to the start.
#include "ui/Desktop.h"

#include "frontend/Actions.h"
#include "match/Match.h"
#include "platform/Application.h"
#include "ui/Aloud.h"
#include "ui/CommentaryWindow.h"
#include "ui/Hints.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QSignalBlocker>
#include <QUrl>

#ifndef CORVANE_SAMPLES_FROM_PROGRAM
#define CORVANE_SAMPLES_FROM_PROGRAM "../../share/corvane/samples"
#endif
#ifndef CORVANE_SOURCE_SAMPLES
#define CORVANE_SOURCE_SAMPLES ""
#endif

/// Keeps each entry of the context menus enabled exactly when what it
/// presses could be used, so that the menus grey out the rest and a
/// shortcut of a greyed entry does nothing.
class ActionSync : public QObject {
public:
    explicit ActionSync(QObject* parent) : QObject(parent) {}

    void add(QAction* action, std::function<bool()> usable) {
        action->setEnabled(usable());
        actions_.emplace_back(action, std::move(usable));
    }
    /// Follows a control's enabled state.
    void watch(QWidget* control) { control->installEventFilter(this); }
    void refresh() {
        for (const auto& [action, usable] : actions_)
            action->setEnabled(usable());
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange)
            refresh();
        return false;
    }

private:
    std::vector<std::pair<QAction*, std::function<bool()>>> actions_;
};

namespace {

void nameControls(TForm1& f, TForm2& s) {
    const std::pair<QWidget*, const char*> main[] = {
        {f.SpeedButton1, "Open File"},
        {f.SpeedButton2, "Kick Off, Pause or Continue"},
        {f.SpeedButton3, "View Stats"},
        {f.SpeedButton4, "Exit"},
        {f.TrackBar1, "Replay speed"},
        {f.Label1, "Home team"},
        {f.Label2, "Away team"},
        {f.Label3, "Footer"},
        {f.Label4, "Commentary"},
        {f.Label5, "Home scorers and substitutions"},
        {f.Label6, "Away scorers and substitutions"},
        {f.Label7, "Home goals"},
        {f.Label8, "Away goals"},
        {f.Label9, "Minute"},
        {f.Label10, "Credits"},
        {f.Label11, "About Corvane"},
        {f.Label12, "Home header field"},
        {f.Label13, "Away header field"},
        {f.Label14, "Decoration"},
    };
    for (const auto& [widget, name] : main)
        widget->setAccessibleName(name);
    const char* rows[17] = {nullptr,
                            "Home team",
                            "Away team",
                            "Home goals",
                            "Away goals",
                            "Home shots on target",
                            "Away shots on target",
                            "Home shots off target",
                            "Away shots off target",
                            "Home yellow cards",
                            "Away yellow cards",
                            "Home red cards",
                            "Away red cards",
                            "Home corners",
                            "Away corners",
                            "Home fouls",
                            "Away fouls"};
    for (int n = 1; n <= 16; ++n)
        s.label(n)->setAccessibleName(rows[n]);
    s.SpeedButton1->setAccessibleName("Close statistics");
}

} // namespace

Desktop::Desktop(TForm1& f, TForm2& s, Commands commands, Aloud& aloud)
    : main_(f), statistics_(s), aloud_(aloud), sync_(new ActionSync(&f)),
      commentary_(new CommentaryWindow(f)), speedFeedback_(new SpeedFeedback(f)),
      startHint_(new StartHint(f)) {
    addActions(commands);
    f.setContextMenuPolicy(Qt::ActionsContextMenu);
    s.setContextMenuPolicy(Qt::ActionsContextMenu);
    f.setAcceptDrops(true);
    f.OpenDialog1->setInitialDir(samplesFolder(platform::app().exeDir()));
    nameControls(f, s);
}

Desktop::~Desktop() = default;

// Adds an entry of the window's context menu whose shortcut presses a control
// through the same handler as a click, when the control could be clicked.
QAction* Desktop::addAction(QWidget& window, const QString& text, const QKeySequence& keys,
                            std::function<bool()> usable, std::function<void()> press) {
    auto* action = new QAction(text, &window);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &window, [&window, usable, press] {
        if (window.isVisible() && usable())
            press();
    });
    window.addAction(action);
    sync_->add(action, std::move(usable));
    return action;
}

// Every action of the table that the desktop offers, on its window's context menu and keys.
void Desktop::addActions(const Commands& commands) {
    TForm1& f = main_;
    for (const actions::ActionInfo& a : actions::Actions) {
        if (!*a.caption || a.window == actions::Window::Round)
            continue;
        QWidget& window =
            a.window == actions::Window::Main ? static_cast<QWidget&>(f) : statistics_;
        if (a.id == actions::Action::CommentaryLog || a.id == actions::Action::PlayRound) {
            auto* separator = new QAction(&window);
            separator->setSeparator(true);
            window.addAction(separator);
        }
        const actions::Action id = a.id;
        QWidget* control = controlOf(id);
        QAction* action = addAction(
            window, a.caption, QKeySequence(QString::fromLatin1(a.shortcut)),
            [this, id, control] {
                // Space pauses and continues the shoot-out, whose button stands disabled.
                if (id == actions::Action::Play && main_.match().canPauseShootout())
                    return true;
                return actions::allowedBy(main_.match(), id) && (!control || control->isEnabled());
            },
            triggerOf(id, commands));
        if (control)
            sync_->watch(control);
        if (id == actions::Action::PlayWholeRound) {
            action->setCheckable(true);
            QObject::connect(action, &QAction::toggled, &f,
                             [play = commands.playWholeRound](bool on) {
                                 if (play)
                                     play(on);
                             });
        }
        if (id == actions::Action::CommentaryAloud)
            followAloud(*action, aloud_);
        // The same key closes the list from its own window.
        if (id == actions::Action::CommentaryLog)
            commentary_->addAction(action);
    }
    QObject::connect(f.TrackBar1, &QSlider::valueChanged, sync_,
                     [sync = sync_] { sync->refresh(); });
}

// A ticked entry that turns the run's commentary aloud on and off, and shows whether it is on
// (it may have been turned on in the round window, or have failed to turn on).
void followAloud(QAction& action, Aloud& aloud) {
    action.setCheckable(true);
    action.setChecked(aloud.on());
    QObject::connect(&action, &QAction::toggled, &aloud, [&aloud](bool on) { aloud.setOn(on); });
    QObject::connect(&aloud, &Aloud::switched, &action, [&action](bool on) {
        const QSignalBlocker quiet(&action);
        action.setChecked(on);
    });
}

// The control whose state an action follows; none for one that is always there.
QWidget* Desktop::controlOf(actions::Action id) const {
    using actions::Action;
    switch (id) {
    case Action::OpenFile:
        return main_.SpeedButton1;
    case Action::Play:
        return main_.SpeedButton2;
    case Action::ViewStats:
        return main_.SpeedButton3;
    case Action::Exit:
        return main_.SpeedButton4;
    case Action::About:
        return main_.Label11;
    case Action::Slower:
    case Action::Faster:
        return main_.TrackBar1;
    case Action::CloseStats:
        return statistics_.SpeedButton1;
    case Action::SkipToGoal:
    case Action::PlayRound:
    case Action::PlayWholeRound:
    case Action::OpenRoundMatch:
    case Action::CommentaryAloud:
    case Action::CommentaryLog:
    case Action::StartAfresh:
    case Action::NextReport:
    case Action::PreviousReport:
        break;
    }
    return nullptr;
}

// What an action does on the desktop: it presses the window's own control, through the same
// handler as a click.
std::function<void()> Desktop::triggerOf(actions::Action id, const Commands& commands) {
    using actions::Action;
    TForm1& f = main_;
    switch (id) {
    case Action::OpenFile:
        return [&f] { f.SpeedButton1->press(); };
    case Action::Play:
        return [&f] {
            if (f.match().canPauseShootout())
                f.pauseShootout();
            else
                f.SpeedButton2->press();
        };
    case Action::SkipToGoal:
        return [&f] { f.skipToGoal(); };
    case Action::ViewStats:
        return [&f] { f.SpeedButton3->press(); };
    case Action::Exit:
        return [&f] { f.SpeedButton4->press(); };
    case Action::About:
        return [&f] { f.Label11->click(); };
    case Action::Slower:
        return [&f] { f.TrackBar1->setPosition(f.TrackBar1->position() - 1); };
    case Action::Faster:
        return [&f] { f.TrackBar1->setPosition(f.TrackBar1->position() + 1); };
    case Action::CommentaryLog:
        return [commentary = commentary_] { commentary->toggle(); };
    case Action::StartAfresh:
        // Never greyed: no menu opens while a handler runs, and starting afresh refuses by
        // itself then.
        return commands.startAfresh;
    case Action::NextReport:
        return [open = commands.openNeighbour] { open(+1); };
    case Action::PreviousReport:
        return [open = commands.openNeighbour] { open(-1); };
    case Action::PlayRound:
        return commands.playRound ? commands.playRound : [] {};
    case Action::PlayWholeRound: // its toggle does the work
    case Action::CommentaryAloud:
    case Action::OpenRoundMatch:
        return [] {};
    case Action::CloseStats:
        break;
    }
    return [&s = statistics_] { s.SpeedButton1->press(); };
}

void Desktop::returnToStart() {
    if (statistics_.isVisible())
        statistics_.hideForm();
    if (main_.isVisible())
        platform::app().queueActivation(&main_);
    else
        main_.showForm(); // its activation follows
    main_.raise();
    main_.activateWindow();
    commentary_->clear();
    speedFeedback_->dismiss();
    sync_->refresh(); // the slider went back without a word
}

std::optional<std::string> droppedFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1 ||
        !mime->urls().front().isLocalFile())
        return std::nullopt;
    return QFile::encodeName(mime->urls().front().toLocalFile()).toStdString();
}

std::string samplesFolder(const std::string& programFolder) {
    const QDir program(QFile::decodeName(programFolder.c_str()));
    const QString candidates[] = {
        program.absoluteFilePath(QStringLiteral(CORVANE_SAMPLES_FROM_PROGRAM)),
        QStringLiteral(CORVANE_SOURCE_SAMPLES),
    };
    for (const QString& folder : candidates)
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return QFile::encodeName(QDir::cleanPath(folder)).toStdString();
    return {};
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (SpeedButton1->isEnabled() && droppedFile(event->mimeData()))
        event->acceptProposedAction();
}

// A dropped report opens exactly as "Open File" with that file chosen.
void TForm1::dropEvent(QDropEvent* event) {
    const auto file = droppedFile(event->mimeData());
    if (!file || !SpeedButton1->isEnabled())
        return;
    event->acceptProposedAction();
    openReport(*file);
}
