// The round window: the rows of a round at once, its clock and its controls.
#include "ui/RoundWindow.h"

#include "frontend/Actions.h"
#include "frontend/Clock.h"
#include "frontend/Radio.h"
#include "platform/Application.h"
#include "platform/Text.h"
#include "platform/Timer.h"
#include "ui/Aloud.h"
#include "ui/Desktop.h"

#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTableWidget>

namespace {

// A text of the report, kept to its own direction: the score cell sets two of them apart
// with a dash.
QString shown(const frontend::RoundRow& row, const std::string& bytes) {
    const text::TextEncoding encoding = row.match->reportLines().encoding();
    return platform::decodeForDisplay(text::isolatedPart(bytes, encoding), encoding);
}

// A report's text as the window decodes it, in UTF-8 for the round's wording.
frontend::ShownText shownIn(const frontend::RoundRow& row) {
    return [&row](std::string_view bytes) { return shown(row, std::string(bytes)).toStdString(); };
}

QString scoreText(const frontend::RoundRow& row) {
    return QString::fromStdString(frontend::scoreText(row, shownIn(row)));
}

// A cell that only shows: no editing, selected with its row.
QTableWidgetItem* cellOf(QTableWidget& table, int row, int column) {
    QTableWidgetItem* item = table.item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (column == RoundWindow::Score || column == RoundWindow::Minute)
            item->setTextAlignment(Qt::AlignCenter);
        table.setItem(row, column, item);
    }
    return item;
}

} // namespace

RoundWindow::RoundWindow(const std::string& folder, const std::vector<std::string>& reports,
                         const match::Setup& setup, Aloud* aloud)
    : play_(platform::app().timers(), reports, setup, [this] { refresh(); }),
      round_(&play_.round()), aloud_(aloud) {
    setWindowTitle(QStringLiteral("Corvane \u2013 the round at once: ") +
                   platform::shownFileName(folder));
    setObjectName("RoundWindow");

    clock = new QLabel(this);
    clock->setAccessibleName("Round clock");
    QFont big = clock->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    clock->setFont(big);
    clock->setMinimumWidth(clock->fontMetrics().horizontalAdvance("pens 000'"));
    playButton = new QPushButton(this);
    playButton->setAccessibleName("Kick Off, Pause or Continue");
    skipButton = new QPushButton("Next Goal", this);
    skipButton->setAccessibleName("Skip to the next goal");
    speedSlider = new QSlider(Qt::Horizontal, this);
    speedSlider->setRange(0, match::SpeedCount - 1);
    speedSlider->setPageStep(1);
    speedSlider->setTickPosition(QSlider::TicksBelow);
    speedSlider->setFixedWidth(140);
    speedSlider->setAccessibleName("Replay speed");
    speedSlider->setFocusPolicy(Qt::NoFocus); // Left and Right are the window's keys
    // Nor do the buttons take the focus: Space and Enter are the window's keys too, and a
    // focused button would take Enter for a click of its own (a Pause instead of the match).
    for (QPushButton* button : {playButton, skipButton}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
    }
    speedName = new QLabel(this);
    speedName->setMinimumWidth(speedName->fontMetrics().horizontalAdvance("Very Slow  "));

    table = new QTableWidget(static_cast<int>(round_->size()), ColumnCount, this);
    table->setAccessibleName("Matches of the round");
    table->setHorizontalHeaderLabels({"Home", "Score", "Away", "Minute", "Latest goal or card"});
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(Latest, QHeaderView::Stretch);
    table->setMinimumSize(320, 120); // narrower, the table scrolls across

    auto* bar = new QHBoxLayout;
    bar->addWidget(clock);
    bar->addWidget(playButton);
    bar->addWidget(skipButton);
    bar->addStretch(1);
    bar->addWidget(new QLabel("Speed", this));
    bar->addWidget(speedSlider);
    bar->addWidget(speedName);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(table, 1);

    connect(playButton, &QPushButton::clicked, this, [this] { pressPlay(); });
    connect(skipButton, &QPushButton::clicked, this, [this] { skipToNextGoal(); });
    connect(speedSlider, &QSlider::valueChanged, this, [this](int v) { setSpeed(v); });
    connect(table, &QTableWidget::cellDoubleClicked, this, [this] { openCurrentMatch(); });
    table->installEventFilter(this);
    addActions();

    speedSlider->setValue(round_->speed());
    QSize size(860, std::min(140 + 30 * static_cast<int>(round_->size()), 700));
    // No larger than the screen leaves room for, frame and all, at any scale; at the top of
    // the screen, across its middle, where a window manager would put it beyond an edge.
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        size = size.boundedTo(area.size() - QSize(40, 60));
        move(area.left() + (area.width() - size.width()) / 2 - 10, area.top());
    }
    resize(size);
    refresh();
    table->setFocus();
}

RoundWindow::~RoundWindow() = default;

// Enter on the table is the window's "Open the Match in the Main Window", whether it comes as
// the shortcut or, the table holding the focus, as the table's own key.
bool RoundWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openCurrentMatch();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The round window's keys, from the table of actions, listed on its context menu too.
void RoundWindow::addActions() {
    setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const actions::ActionInfo& a : actions::Actions) {
        if (a.window != actions::Window::Round || !*a.caption)
            continue;
        auto* action = new QAction(a.caption, this);
        QList<QKeySequence> keys{QKeySequence(QString::fromLatin1(a.shortcut))};
        if (a.id == actions::Action::Exit)
            keys.append(QKeySequence(Qt::CTRL | Qt::Key_W));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        const actions::Action id = a.id;
        if (id == actions::Action::CommentaryAloud) {
            if (!aloud_)
                continue;
            followAloud(*action, *aloud_);
        }
        connect(action, &QAction::triggered, this, [this, id] {
            switch (id) {
            case actions::Action::Play:
                pressPlay();
                break;
            case actions::Action::SkipToGoal:
                skipToNextGoal();
                break;
            case actions::Action::Slower:
            case actions::Action::Faster:
                speedSlider->setValue(speedSlider->value() +
                                      (id == actions::Action::Faster ? 1 : -1));
                break;
            case actions::Action::OpenRoundMatch:
                openCurrentMatch();
                break;
            case actions::Action::Exit:
                close();
                break;
            default:
                break;
            }
        });
        QWidget::addAction(action);
    }
}

void RoundWindow::pressPlay() {
    if (!round_->canPlay())
        return;
    play_.pressPlay();
    // A pause lets the goal being said be finished, and no more.
    const frontend::RoundPhase phase = round_->phase();
    if (aloud_ &&
        (phase == frontend::RoundPhase::Paused || phase == frontend::RoundPhase::ShootoutsPaused))
        aloud_->hush();
    refresh();
}

void RoundWindow::skipToNextGoal() {
    if (!round_->canSkip())
        return;
    play_.skipToNextGoal();
    refresh();
}

void RoundWindow::setSpeed(int position) {
    play_.setSpeed(position);
    speedName->setText(match::SpeedNames[round_->speed()]);
}

void RoundWindow::openCurrentMatch() {
    const int current = table->currentRow();
    if (current < 0 || current >= static_cast<int>(round_->size()) || !chosen_)
        return;
    const frontend::RoundRow& row = round_->row(static_cast<size_t>(current));
    if (!row.error)
        chosen_(*row.match);
}

void RoundWindow::closeEvent(QCloseEvent* event) {
    const frontend::RoundPhase phase = round_->phase();
    if (phase == frontend::RoundPhase::Running || phase == frontend::RoundPhase::Shootouts)
        pressPlay();
    if (aloud_)
        aloud_->hush(); // the goal being said is finished
    QWidget::closeEvent(event);
}

void RoundWindow::refresh() {
    if (round_->version() == shown_)
        return;
    shown_ = round_->version();
    sayGoals();
    clock->setText(QString::fromStdString(round_->clockText()));
    playButton->setText(QString::fromStdString(round_->playCaption()));
    playButton->setEnabled(round_->canPlay());
    skipButton->setEnabled(round_->canSkip());
    for (int i = 0; i < static_cast<int>(round_->size()); ++i)
        showRow(i);
}

// Each goal of any match, in the order the round shows them, as a radio conference tells it.
void RoundWindow::sayGoals() {
    const std::vector<frontend::RoundGoal>& goals = round_->goals();
    for (; goalsSaid_ < goals.size(); ++goalsSaid_) {
        if (!aloud_ || !aloud_->on())
            continue;
        const frontend::RoundRow& row = round_->row(goals[goalsSaid_].row);
        aloud_->say(frontend::goalAt(row, shownIn(row)), true, round_->speed());
    }
}

void RoundWindow::showRow(int index) {
    const frontend::RoundRow& row = round_->row(static_cast<size_t>(index));
    QString home, away, latest, minute, tip;
    if (row.error) {
        home = platform::shownFileName(row.path);
        minute = QStringLiteral("\u2014");
        latest = platform::messageText(row.error->substr(0, row.error->find('\n')));
        tip = platform::messageText(*row.error);
    } else {
        home = shown(row, row.match->board().homeName);
        away = shown(row, row.match->board().awayName);
        minute = QString::fromStdString(row.status());
        latest = QString::fromStdString(frontend::latestText(row, shownIn(row)));
        tip = platform::shownFileName(row.path);
    }
    const QString texts[ColumnCount] = {home, scoreText(row), away, minute, latest};
    const auto flash = row.flashColour();
    const QBrush background = flash ? QBrush(QColor(flash->r, flash->g, flash->b)) : QBrush();
    const QBrush foreground =
        flash ? QBrush(Qt::black) : (row.error ? QBrush(QColor(160, 0, 0)) : QBrush());
    for (int c = 0; c < ColumnCount; ++c) {
        QTableWidgetItem* item = cellOf(*table, index, c);
        item->setText(texts[c]);
        item->setToolTip(c == Latest ? tip : QString());
        item->setBackground(background);
        item->setForeground(foreground);
    }
}
