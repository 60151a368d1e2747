#include "TestSupport.h"

#include "platform/Application.h"
#include "platform/FileDialog.h"
#include "ui/Desktop.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(DialogFilters, AreTranslatedSoThatAllFilesMatchesEveryFile) {
    const struct {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"Text Files  (*.txt)|*.txt|All Files (*.*)|*.*", {"Text Files  (*.txt)", "All Files (*)"}},
        {"Reports|*.txt;*.rpt", {"Reports (*.txt *.rpt)"}},
        {"Everything (*.*)|*.*|Unpaired", {"Everything (*)"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::dialogNameFilters(c.filter), c.expected) << c.filter;
}

/// Acts on the modal window of the given kind once it is open.
template <typename Window, typename Act> QTimer* onceOpen(Act act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget())) {
            poll->stop();
            act(*window);
        }
    });
    poll->start(10);
    return poll;
}

/// The files the dialog offers under its current filter.
QStringList offered(QFileDialog& dialog) {
    auto* view = dialog.findChild<QListView*>("listView");
    if (!view || !view->model())
        return {};
    QStringList names;
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row) {
        const QModelIndex item = view->model()->index(row, 0, root);
        if (view->model()->flags(item) & Qt::ItemIsEnabled)
            names << item.data().toString();
    }
    names.sort();
    return names;
}

struct Dialogs : testing::Test {
    support::TempDir dir;
    std::string dictionary = dir.write("userdict.stat", support::TestDictionary);
    std::string report = dir.write("match.txt", support::buildReport({}));
};

TEST_F(Dialogs, TheOpenDialogStartsInTheLastReportsFolderOverTheMainWindow) {
    support::TempDir reports;
    const std::string undotted = reports.write("REPORT", support::buildReport({}));
    reports.write("notes.md", "-");
    reports.write("other.txt", "-");
    std::string reportsFolder = reports.path("");
    reportsFolder.pop_back(); // the trailing "/"
    support::TestProgram prog(dictionary);
    TForm1& f = prog.f1();
    const QString samples = QDir::cleanPath(CORVANE_SAMPLES);
    EXPECT_EQ(QString::fromStdString(f.OpenDialog1->initialDir()), samples);

    prog.openCancel();
    EXPECT_EQ(QString::fromStdString(f.OpenDialog1->initialDir()), samples);
    prog.open(undotted);
    EXPECT_EQ(f.OpenDialog1->initialDir(), reportsFolder);
    prog.open(dir.path("gone/missing.txt")); // a folder that does not exist is not kept
    EXPECT_EQ(f.OpenDialog1->initialDir(), reportsFolder);

    // The system's dialog itself, asked with no answer set in advance.
    prog.application().setFileDialogSeam({});
    QStringList textFiles, allFiles;
    QWidget* parent = nullptr;
    QString folder, selectedFilter;
    QTimer* poll = onceOpen<QFileDialog>([&](QFileDialog& dialog) {
        parent = dialog.parentWidget();
        folder = dialog.directory().absolutePath();
        selectedFilter = dialog.selectedNameFilter();
        // The dialog lists a folder in the background: wait for it, then compare below.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !offered(dialog).isEmpty(); }, 5000));
        textFiles = offered(dialog);
        dialog.selectNameFilter("All Files (*)");
        EXPECT_TRUE(QTest::qWaitFor([&] { return offered(dialog).size() == 3; }, 5000));
        allFiles = offered(dialog);
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText("REPORT"); // typed in
        static_cast<QDialog&>(dialog).accept();                          // as the Open button does
    });
    f.SpeedButton1->press();
    delete poll;
    EXPECT_EQ(parent, &f);
    EXPECT_EQ(folder.toStdString(), reportsFolder);
    EXPECT_EQ(selectedFilter, "Text Files (*.txt)"); // the dialog shows names simplified
    EXPECT_EQ(textFiles, QStringList({"other.txt"}));
    EXPECT_EQ(allFiles, QStringList({"REPORT", "notes.md", "other.txt"}));
    EXPECT_EQ(f.OpenDialog1->fileName(), undotted);
    EXPECT_EQ(f.Label1->caption(), "HAW");
}

TEST_F(Dialogs, MessageBoxesAreCentredOverTheWindowThatOpenedThem) {
    support::TestProgram prog(dictionary);
    TForm1& f = prog.f1();
    f.move(30, 20); // away from the screen's centre
    prog.application().setBoxesAnsweredAtOnce(false);
    QWidget* parent = nullptr;
    QPoint centre;
    QTimer* poll = onceOpen<QMessageBox>([&](QMessageBox& box) {
        parent = box.parentWidget();
        centre = box.geometry().center();
        box.accept();
    });
    prog.open(dir.path("missing.txt"));
    delete poll;
    ASSERT_EQ(prog.boxes().size(), 1u);
    EXPECT_EQ(parent, &f);
    EXPECT_LE((centre - f.geometry().center()).manhattanLength(), 4)
        << centre.x() << "," << centre.y();

    // With the statistics window on show, a box opens over it.
    prog.open(report);
    f.SpeedButton3->setEnabled(true);
    f.SpeedButton3->press();
    EXPECT_EQ(platform::dialogParent(), &prog.f2());
    prog.f2().SpeedButton1->press();
    EXPECT_EQ(platform::dialogParent(), &f);
}

// How far apart two rectangles' centres lie, across and down.
QPoint offCentre(const QRect& a, const QRect& b) {
    return a.center() - b.center();
}

TEST_F(Dialogs, MessageBoxesAreCentredBothWaysOnEitherWindowWhereverItStands) {
    support::TestProgram prog(dictionary);
    TForm1& f = prog.f1();
    prog.open(report); // so that the statistics window has something to show
    prog.application().setBoxesAnsweredAtOnce(false);
    const QRect screen = f.screen()->availableGeometry();
    const QPoint places[] = {screen.topLeft(), {30, 20}, screen.bottomRight() - QPoint(635, 350)};
    for (const QPoint& at : places) {
        for (bool statistics : {false, true}) {
            SCOPED_TRACE(std::to_string(at.x()) + "," + std::to_string(at.y()) +
                         (statistics ? " over the statistics window" : " over the main window"));
            if (statistics) {
                f.SpeedButton3->setEnabled(true);
                f.SpeedButton3->press();
            }
            platform::Form& over = statistics ? static_cast<platform::Form&>(prog.f2()) : f;
            over.move(at);
            QRect box;
            QWidget* parent = nullptr;
            QTimer* poll = onceOpen<QMessageBox>([&](QMessageBox& shown) {
                parent = shown.parentWidget();
                box = shown.frameGeometry();
                shown.accept();
            });
            prog.application().messageBox("Something to say.\nOn two lines.", "Corvane",
                                          platform::BoxIcon::None);
            delete poll;
            EXPECT_EQ(parent, &over);
            EXPECT_LE(std::abs(offCentre(box, over.frameGeometry()).x()), 1) << box.x();
            EXPECT_LE(std::abs(offCentre(box, over.frameGeometry()).y()), 1) << box.y();
            if (statistics)
                prog.f2().SpeedButton1->press();
        }
    }
}

TEST(CentreOn, MovesAWindowSoThatItsFrameIsCentredOnTheOtherOnTheScreen) {
    // Where Qt's guess at the frames leaves a box over a window without one: 40 pixels too
    // high and 10 too far left, or anywhere else. A box that centred would reach beyond the
    // screen's edge is moved back onto it.
    struct Case {
        QRect over;
        QSize size;
        QPoint startsAt;
        QPoint placed; // the frame's top left; the offscreen platform's frames are 2 pixels wide
    };
    const Case cases[] = {
        {{30, 20, 635, 350}, {400, 126}, {137, 92}, {146, 130}},
        {{100, 300, 635, 350}, {120, 80}, {700, 10}, {356, 433}},
        {{0, 0, 289, 231}, {401, 127}, {0, 0}, {0, 50}},        // centred: 58 left of the edge
        {{500, 700, 289, 231}, {401, 227}, {0, 0}, {395, 569}}, // centred: beyond the bottom right
    };
    for (const Case& c : cases) {
        QWidget over, window;
        over.setGeometry(c.over);
        window.resize(c.size);
        window.move(c.startsAt);
        window.show();
        ASSERT_EQ(window.screen()->availableGeometry(), QRect(0, 0, 800, 800));
        platform::centreOn(window, over);
        EXPECT_EQ(window.frameGeometry().topLeft(), c.placed)
            << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(window.size(), c.size);
    }
}

TEST(SamplesFolder, IsFoundBesideAnInstalledProgramElseInTheSource) {
    support::TempDir root;
    QDir(QString::fromStdString(root.path(""))).mkpath("usr/lib/corvane");
    QDir(QString::fromStdString(root.path(""))).mkpath("usr/share/corvane/samples");
    EXPECT_EQ(samplesFolder(root.path("usr/lib/corvane")), root.path("usr/share/corvane/samples"));
    EXPECT_EQ(QString::fromStdString(samplesFolder(root.path("elsewhere"))),
              QDir::cleanPath(CORVANE_SAMPLES));
}

} // namespace
