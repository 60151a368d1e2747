#include "app/Program.h"

#include "app/MatchState.h"
#include "platform/Clock.h"
#include "replay/Classifier.h"
#include "replay/Pacing.h"
#include "ui/Desktop.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QFont>

static void initResources() {
    Q_INIT_RESOURCE(skins);
}

void installFontSubstitutes() {
    QFont::insertSubstitution("Verdana", "DejaVu Sans");
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Arial", "Liberation Sans");
}

Program::Program(std::unique_ptr<platform::Clock> clock) : app_(std::move(clock)) {
    initResources();
    MatchState = TMatchState{};
    LineFlags = TLineFlags{};
    RegularEndFound = false;
    app_.setTitle("Corvane");
    form1_ = std::make_unique<TForm1>();
    form2_ = std::make_unique<TForm2>();
    installDesktopIntegration(*form1_, *form2_);
}

Program::~Program() {
    form2_.reset();
    form1_.reset();
}

void Program::showMainWindow() {
    form1_->showForm();
}

void Program::openReport(const std::string& path) {
    form1_->openChosenFile(path);
}
