// The main window on the desktop: shortcuts, context menus, accessible names and dropped files.
#include "ui/Desktop.h"

#include "platform/Application.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace {

/// Adds an entry of the window's context menu whose shortcut presses a control
/// through the same handler as a click, when the control could be clicked.
void addAction(QWidget& window, const QString& text, const QKeySequence& keys,
               std::function<bool()> usable, std::function<void()> press) {
    auto* action = new QAction(text, &window);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &window, [&window, usable, press] {
        if (window.isVisible() && usable())
            press();
    });
    window.addAction(action);
}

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

void installDesktopIntegration(TForm1& f, TForm2& s) {
    using platform::SpeedButton;
    auto button = [](SpeedButton* b) {
        return std::pair<std::function<bool()>, std::function<void()>>{
            [b] { return b->isEnabled(); }, [b] { b->press(); }};
    };
    const std::tuple<QString, QKeySequence, SpeedButton*> buttons[] = {
        {"Open File", QKeySequence(Qt::CTRL | Qt::Key_O), f.SpeedButton1},
        {"Kick Off / Pause / Continue", QKeySequence(Qt::Key_Space), f.SpeedButton2},
        {"View Stats", QKeySequence(Qt::CTRL | Qt::Key_S), f.SpeedButton3},
        {"Exit", QKeySequence(Qt::CTRL | Qt::Key_Q), f.SpeedButton4},
    };
    for (const auto& [text, keys, b] : buttons) {
        auto [usable, press] = button(b);
        addAction(f, text, keys, usable, press);
    }
    addAction(
        f, "About...", QKeySequence(Qt::Key_F1), [] { return true; }, [&f] { f.Label11->click(); });
    platform::TrackBar* slider = f.TrackBar1;
    addAction(
        f, "Slower", QKeySequence(Qt::Key_Left),
        [slider] { return slider->isEnabled() && slider->position() > 0; },
        [slider] { slider->setPosition(slider->position() - 1); });
    addAction(
        f, "Faster", QKeySequence(Qt::Key_Right),
        [slider] { return slider->isEnabled() && slider->position() < 4; },
        [slider] { slider->setPosition(slider->position() + 1); });
    f.setContextMenuPolicy(Qt::ActionsContextMenu);

    auto [usable, press] = button(s.SpeedButton1);
    addAction(s, "Close", QKeySequence(Qt::Key_Escape), usable, press);
    s.setContextMenuPolicy(Qt::ActionsContextMenu);

    f.setAcceptDrops(true);
    nameControls(f, s);
}

std::optional<std::string> droppedFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1 ||
        !mime->urls().front().isLocalFile())
        return std::nullopt;
    return QFile::encodeName(mime->urls().front().toLocalFile()).toStdString();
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
    openChosenFile(*file);
}

void TForm1::openChosenFile(const std::string& path) {
    platform::Application& a = platform::app();
    platform::FileDialogSeam previous = a.fileDialogSeam();
    a.setFileDialogSeam([path](const std::string&) { return std::optional<std::string>(path); });
    SpeedButton1->press();
    a.setFileDialogSeam(std::move(previous));
}
