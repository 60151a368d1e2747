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
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTableWidget>

#include <filesystem>
#include <variant>

namespace {

// A text of a file, kept to its own direction: the score cell sets two of them apart with a
// dash.
QString shownAs(std::string_view bytes, text::TextEncoding encoding) {
    return platform::decodeForDisplay(text::isolatedPart(bytes, encoding), encoding);
}

// A text of the report.
QString shown(const frontend::RoundRow& row, const std::string& bytes) {
    return shownAs(bytes, row.match->reportLines().encoding());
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
    // The table returns null for a cell not filled yet. The item is then made once and handed to
    // the table, which owns it; later refreshes reuse it, so flags and alignment are set here
    // only.
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (column == RoundWindow::Score || column == RoundWindow::Minute)
            item->setTextAlignment(Qt::AlignCenter);
        table.setItem(row, column, item);
    }
    return item;
}

// A cell of the live table: it only shows, and is never selected.
QTableWidgetItem* standingsCell(QTableWidget& table, int row, int column) {
    QTableWidgetItem* item = table.item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled);
        if (column != RoundWindow::Team)
            item->setTextAlignment(Qt::AlignCenter);
        table.setItem(row, column, item);
    }
    return item;
}

} // namespace

RoundWindow::RoundWindow(const std::string& folder, const std::vector<std::string>& reports,
                         const match::Setup& setup, const std::optional<std::string>& tableFile,
                         Aloud* aloud)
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
    QWidget* pane = tableFile ? tablePane(*tableFile) : nullptr;
    if (pane) {
        // The rows and the table side by side; in a window too small for both, they scroll
        // together, the window's least size as it is without a table.
        auto* both = new QWidget;
        auto* beside = new QHBoxLayout(both);
        beside->setContentsMargins(0, 0, 0, 0);
        beside->addWidget(table, 1);
        beside->addWidget(pane, 0);
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName("RoundTables");
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setWidgetResizable(true);
        scroll->setWidget(both);
        scroll->setMinimumSize(table->minimumSize());
        layout->addWidget(scroll, 1);
    } else {
        layout->addWidget(table, 1);
    }

    connect(playButton, &QPushButton::clicked, this, [this] { pressPlay(); });
    connect(skipButton, &QPushButton::clicked, this, [this] { skipToNextGoal(); });
    connect(speedSlider, &QSlider::valueChanged, this, [this](int v) { setSpeed(v); });
    connect(table, &QTableWidget::cellDoubleClicked, this, [this] { openCurrentMatch(); });
    table->installEventFilter(this);
    addActions();

    speedSlider->setValue(round_->speed());
    // Wider by the table, and as high as the longer of the rows and the table.
    int lines = static_cast<int>(round_->size());
    if (standings)
        lines = std::max(lines, standings->rowCount());
    QSize size(860 + (pane ? pane->minimumWidth() + layout->spacing() : 0),
               std::min(140 + 30 * lines, 700));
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
    // currentRow() is -1 when no row is current. Nothing happens either while no listener has been
    // set with whenMatchChosen.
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
    if (standings)
        showStandings();
}

// The pane beside the rows: the live table, or why the table file cannot be read.
QWidget* RoundWindow::tablePane(const std::string& tableFile) {
    frontend::TableRead read = frontend::readLeagueTable(tableFile);
    if (auto* error = std::get_if<frontend::TableError>(&read)) {
        // The file's name is enough beside the round of its folder; the line and why come
        // whole.
        error->file = std::filesystem::path(error->file).filename().string();
        tableNote = new QLabel(this);
        tableNote->setObjectName("TableNote");
        tableNote->setTextFormat(Qt::PlainText);
        tableNote->setWordWrap(true);
        tableNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        tableNote->setText(
            platform::messageText("The league table cannot be shown: " + error->text() + "."));
        tableNote->setAccessibleName("League table");
        tableNote->setMinimumWidth(260);
        tableNote->setMaximumWidth(260);
        return tableNote;
    }
    before_ = std::move(std::get<frontend::LeagueTable>(read));
    standings = new QTableWidget(0, StandingsColumnCount, this);
    standings->setObjectName("LiveTable");
    standings->setAccessibleName("League table as it stands");
    standings->setHorizontalHeaderLabels({"#", "", "Team", "P", "GD", "Pts", "Now"});
    standings->horizontalHeaderItem(Move)->setToolTip("Up or down against the table before "
                                                      "the round, or new to it");
    standings->horizontalHeaderItem(LiveScore)->setToolTip("The score of the team's match");
    standings->verticalHeader()->hide();
    standings->setSelectionMode(QAbstractItemView::NoSelection);
    standings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    standings->setFocusPolicy(Qt::NoFocus); // the keys stay the rows'
    standings->setWordWrap(false);
    standings->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    standings->horizontalHeader()->setSectionResizeMode(Team, QHeaderView::Stretch);
    showStandings();
    // Wide enough for every column as the table opens, and the live score's for "10–10", so
    // that the columns stand still as the scores come.
    standings->horizontalHeader()->setSectionResizeMode(LiveScore, QHeaderView::Fixed);
    standings->resizeColumnsToContents();
    QFont bold = standings->font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    standings->setColumnWidth(LiveScore,
                              boldMetrics.horizontalAdvance(QStringLiteral("10\u201310")) + 16);
    // The names in bold, as a team's is while its match is under way.
    int names = standings->columnWidth(Team);
    for (int r = 0; r < standings->rowCount(); ++r)
        names =
            std::max(names, boldMetrics.horizontalAdvance(standings->item(r, Team)->text()) + 16);
    int width =
        names + 2 * standings->frameWidth() + standings->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < StandingsColumnCount; ++c)
        width += c == Team ? 0 : standings->columnWidth(c);
    standings->setMinimumWidth(std::min(width, 480));
    standings->setMinimumHeight(120);
    return standings;
}

// The live table as the round stands now, in its order: a team whose match is under way shown
// in bold.
void RoundWindow::showStandings() {
    const frontend::LiveTable live = frontend::liveTable(*before_, *round_);
    standings->setRowCount(static_cast<int>(live.teams.size()));
    QFont plain = standings->font();
    QFont bold = plain;
    bold.setBold(true);
    for (int i = 0; i < static_cast<int>(live.teams.size()); ++i) {
        const frontend::LiveStanding& line = live.teams[static_cast<size_t>(i)];
        // A team of the round, as its report's board names it; else as the table file does.
        const frontend::RoundRow* row = line.match ? &round_->row(line.match->row) : nullptr;
        const text::TextEncoding encoding =
            row ? row->match->reportLines().encoding() : text::displayEncoding(line.standing.team);
        const frontend::LiveStandingText words =
            frontend::liveStandingText(line, [encoding](std::string_view bytes) {
                return shownAs(bytes, encoding).toStdString();
            });
        const bool playing = line.match && line.match->live;
        const std::string texts[StandingsColumnCount] = {
            words.place,          words.move,   words.team, words.played,
            words.goalDifference, words.points, words.score};
        for (int c = 0; c < StandingsColumnCount; ++c) {
            QTableWidgetItem* item = standingsCell(*standings, i, c);
            item->setText(QString::fromStdString(texts[c]));
            item->setFont((c == Team || c == LiveScore) && playing ? bold : plain);
        }
        QTableWidgetItem* move = standings->item(i, Move);
        move->setForeground(line.move == frontend::TableMove::Up     ? QBrush(QColor(0, 120, 0))
                            : line.move == frontend::TableMove::Down ? QBrush(QColor(170, 0, 0))
                                                                     : QBrush());
        move->setToolTip(line.move == frontend::TableMove::New
                             ? QStringLiteral("Not in the table before the round")
                         : line.placeBefore
                             ? QStringLiteral("Place before the round: %1").arg(*line.placeBefore)
                             : QString());
    }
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
