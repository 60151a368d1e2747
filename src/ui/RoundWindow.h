#pragma once

#include "frontend/LeagueTable.h"
#include "frontend/Round.h"
#include "play/RoundPlay.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class Aloud;
class QLabel;
class QPushButton;
class QSlider;
class QTableWidget;

/// The round window: every report of a folder playing at once on one clock, a row per match
/// (the teams, the score, the minute, the latest goal or card), with the round's clock, its
/// play button, the skip to the next goal and the speed slider. A row flashes in its own
/// colours on a goal or a card. Double-click or Enter on a row hands its match, as it stands,
/// to whoever listens (the main window). Beside the rows, where the round has a league table,
/// the table as it stands with every match as it stands, or why its file cannot be read.
class RoundWindow : public QWidget {
public:
    /// The round of `reports` (the folder's, in natural order), named after `folder`; with the
    /// live table of the league table file `tableFile`, where one is given. With `aloud` (the
    /// run's "Commentary Aloud"), each goal is said as it comes while it is on.
    RoundWindow(const std::string& folder, const std::vector<std::string>& reports,
                const match::Setup& setup,
                const std::optional<std::string>& tableFile = std::nullopt, Aloud* aloud = nullptr);
    ~RoundWindow() override;

    frontend::Round& round() { return play_.round(); }
    /// Called with the chosen row's match.
    void whenMatchChosen(std::function<void(const match::Match&)> chosen) {
        chosen_ = std::move(chosen);
    }

    QLabel* clock;
    QPushButton* playButton;
    QPushButton* skipButton;
    QSlider* speedSlider;
    QLabel* speedName;
    QTableWidget* table;

    /// The table's columns.
    enum Column { Home, Score, Away, Minute, Latest, ColumnCount };

    /// The live league table beside the rows, where the round has a readable table file.
    QTableWidget* standings = nullptr;
    /// Why the table file cannot be read, in the table's place ("table.txt, line 7: ...").
    QLabel* tableNote = nullptr;
    /// The live table's columns: the place, its move against the table before the round
    /// ("▲", "▼", "new"), the team, played, goal difference, points and the score
    /// of its match while it has one.
    enum StandingsColumn {
        Place,
        Move,
        Team,
        Played,
        GoalDifference,
        Points,
        LiveScore,
        StandingsColumnCount
    };

    void pressPlay();
    void skipToNextGoal();
    void setSpeed(int position);
    /// Hands the current row's match on (a failed row's has nothing to hand).
    void openCurrentMatch();
    /// Shows the round as it stands.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// A round that runs is paused when its window closes, rather than played on unseen.
    void closeEvent(QCloseEvent* event) override;

private:
    void addActions();
    void showRow(int index);
    QWidget* tablePane(const std::string& tableFile);
    void showStandings();
    void sayGoals();

    play::RoundPlay play_;
    frontend::Round* round_;                      // play_'s
    std::optional<frontend::LeagueTable> before_; // the table before the round, when read
    uint64_t shown_ = UINT64_MAX;
    Aloud* aloud_;
    size_t goalsSaid_ = 0; // the round's goals that came before, said or not
    std::function<void(const match::Match&)> chosen_;
};
