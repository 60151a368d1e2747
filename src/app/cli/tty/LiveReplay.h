#pragma once

// A live replay in a terminal: keys in, the windows drawn as text out.

#include "app/cli/tty/ReplayLog.h"
#include "app/cli/tty/Terminal.h"
#include "app/cli/tty/WindowView.h"
#include "frontend/Clock.h"
#include "frontend/Timers.h"
#include "match/Match.h"
#include "play/Play.h"

#include <string>
#include <vector>

/// The match live, a view of its play: every repaint the window would make drawn at once,
/// everything else when the operation returns, as the window does.
class LiveReplay final : public play::View {
public:
    /// A replay written to `terminal`, its timers and flashes on `clock`.
    LiveReplay(ReplayOutput& terminal, frontend::Clock& clock, const match::Setup& setup);

    play::Play& play() { return play_; }
    frontend::TimerHub& hub() { return hub_; }

    void remember(const std::string& path) { opened_ = path; }
    /// Opens a report, as "Open File" does.
    void open(const std::string& path) { play_.open(path); }
    /// Starts afresh with the report `step` places after the current one in its folder.
    void openNeighbour(int step);

    bool errorShown() const { return errorShown_; }

    void onEvent(const match::Event& event) override {
        const match::Board& b = match().board();
        if (std::holds_alternative<match::LineShown>(event)) {
            paint(MainField::Commentary, b.commentary);
        } else if (std::holds_alternative<match::MinuteShown>(event)) {
            paint(MainField::Minute, b.minute);
        } else if (std::holds_alternative<match::HalfTime>(event) ||
                   std::holds_alternative<match::PlayEnded>(event)) {
            paint(MainField::Commentary, b.commentary);
            paint(MainField::Minute, b.minute);
        }
    }
    void showFlashStep(match::Colour) override {
        paint(MainField::Commentary, match().board().commentary);
    }
    void showError(const std::string& text) override { box(text); }
    void shown() override { show(); }

    /// Takes in everything the windows show now.
    void show() {
        view_.take(match(), play_.commentaryColour());
        if (onScreen_)
            draw();
        else
            print(log_.changes(view_));
        if (inputEnded_ && !match().runningTicker())
            finish();
    }
    /// Runs until the user quits: keys from `input`, the terminal's signals from
    /// `signalPipe`, and the ticks of the paces, on one loop.
    void run(int input, int signalPipe);
    void finish() { finished_ = true; }
    void redrawAll() {
        if (!onScreen_)
            return;
        shown_.clear();
        write("\x1b[2J");
        draw();
    }
    /// No more keys can come: once the replay stands still, there is nothing more to see.
    void endOfInput() {
        inputEnded_ = true;
        show();
    }
    void keys(const std::string& bytes);

private:
    void draw();
    void print(const std::vector<std::string>& lines) {
        std::string out;
        for (const std::string& l : lines)
            out += l + "\n";
        write(out);
    }
    void write(const std::string& text) {
        if (!text.empty() && !terminal_.write(text))
            finish(); // nobody reads us any more
    }
    void key(char k);
    match::Match& match() { return play_.match(); }
    void paint(MainField field, const std::string& caption) {
        const bool commentary = field == MainField::Commentary;
        view_.paint(match(), field, caption,
                    commentary ? TextColour(play_.commentaryColour()) : TextColour());
        if (onScreen_)
            draw();
        else if (commentary)
            log_.paintCommentary(view_.main[field].caption, play_.commentaryColour());
    }
    /// A word for the user that is no error, shown where a box would be, until the next key.
    void note(const std::string& text) {
        view_.box = text;
        if (onScreen_)
            draw();
        else
            print({text});
    }
    void box(const std::string& text);
    void toggleStatistics();
    void takeStatistics();

    ReplayOutput& terminal_;
    std::string opened_; // the report asked for last
    const bool onScreen_;
    const bool colours_;
    frontend::Clock& clock_;
    frontend::TimerHub hub_;
    WindowView view_;
    ReplayLog log_;
    std::vector<ScreenLine> shown_;
    bool finished_ = false;
    bool inputEnded_ = false;
    bool errorShown_ = false;
    play::Play play_; // last: its match goes before the view it tells
};
