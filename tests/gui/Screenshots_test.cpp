// Pictures of every window, to look at when the layout changes. With ORVIMO_GRAB_DIR set,
// each window is saved there as <ClassName>.png; without it, into a temporary folder, and the
// pictures are only checked to be whole and, for windows with controls, not blank.
#include "About.h"
#include "AppWindows.h"
#include "FilterSett.h"
#include "GuiTestMain.h"
#include "Insert.h"
#include "MainForm.h"
#include "MainState.h"
#include "PalUnit.h"
#include "PathText.h"
#include "ProgramFont.h"
#include "ProgressUnit.h"
#include "RadioGroup.h"
#include "RomFixture.h"
#include "ScriptedDialogs.h"
#include "SpinEdit.h"
#include "ViewFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <span>

using namespace orvimo;

class ScreenshotsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsSet("ORVIMO_GRAB_DIR")) {
            m_dir = QString::fromLocal8Bit(qgetenv("ORVIMO_GRAB_DIR"));
            QVERIFY(QDir().mkpath(m_dir));
        } else {
            QVERIFY(m_temp.isValid());
            m_dir = m_temp.path();
        }
    }

    void Windows() {
        MainState state;
        test::ScriptedDialogs dialogs;
        QTemporaryDir programDir; // the settings of this run stay out of the grab folder
        TMainForm mainForm(state, dialogs, programDir.path());
        Grab(mainForm, "TMainForm");
        // The two view panels are hidden until a ROM is open; their captions must fit too.
        mainForm.GraPan->show();
        Grab(mainForm, "TMainForm-Graphics");
        mainForm.GraPan->hide();
        mainForm.HexTexPan->show();
        Grab(mainForm, "TMainForm-HexText");
        TFilterSettingsForm filter(state, dialogs);
        Grab(filter, "TFilterSettingsForm");
        TProgressForm progress(state, dialogs);
        progress.Gauge1()->setMaximum(99);
        progress.Gauge1()->SetProgress(47);
        Grab(progress, "TProgressForm");
        TPalForm pal(state, dialogs);
        Grab(pal, "TPalForm");
        TInsertForm insert(state, dialogs);
        Grab(insert, "TInsertForm");
        TAboutForm about(QCoreApplication::applicationDirPath());
        Grab(about, "TAboutForm");
    }

    // The palette dialog as each of its two modes opens it, on the block of the current row.
    void PalFormModes() {
        MainState state;
        test::ScriptedDialogs dialogs;
        QTemporaryDir programDir;
        TMainForm mainForm(state, dialogs, programDir.path());
        TPalForm pal(state, dialogs);
        pal.SetMainForm(mainForm);
        mainForm.SetWindows({nullptr, nullptr, &pal, nullptr, nullptr});
        pal.ChangeForm(0);
        Grab(pal, "TPalForm-Load");
        pal.ChangeForm(1);
        pal.SpinEdit1->SetValue(256);
        Grab(pal, "TPalForm-Save");
    }

    // The main window as it looks where the build carried no font.
    void MainFormInTheSystemSans() {
        const QFont programFont = QApplication::font();
        QApplication::setFont(ProgramFont(FontChoice::SystemSans));
        const auto restore = qScopeGuard([&] { QApplication::setFont(programFont); });
        MainState state;
        test::ScriptedDialogs dialogs;
        QTemporaryDir programDir;
        TMainForm mainForm(state, dialogs, programDir.path());
        mainForm.GraPan->show();
        Grab(mainForm, "TMainForm-Graphics-SystemSans");
        mainForm.GraPan->hide();
        mainForm.HexTexPan->show();
        Grab(mainForm, "TMainForm-HexText-SystemSans");
    }

    // The main window with a real ROM open and every block it holds listed (the views may
    // still be empty), and the filter dialog opened from it. Without the shared ROMs, a ROM
    // made here stands in.
    void RomOpen() {
        test::AppWindows app;
        bool opened = false;
        for (const std::filesystem::path& rom : test::SharedRoms()) {
            app.OpenRom(QString::fromStdString(rom.string()));
            if (app.State.FoundBlockList.Count >= 20) {
                opened = true;
                break;
            }
        }
        if (!opened) {
            test::RomBuilder rom(0x40000);
            for (uint32_t i = 0; i < 40; ++i) {
                rom.PutBlock(0x1000 * (i + 1), test::TileBytes(64 * (i + 1), i));
            }
            app.OpenRom(app.WriteFile(QStringLiteral("made.gba"), rom.Bytes()));
        }
        app.MainForm->Minimalfiltering1->trigger();
        QVERIFY(app.State.ShownCount > 0);
        Grab(*app.MainForm, "TMainForm-RomOpen");
        app.MainForm->show();
        app.MainForm->ChangeFilterSettings1->trigger();
        Grab(*app.FilterSettingsForm, "TFilterSettingsForm-Open");
        QVERIFY(app.MainForm->isEnabled());
    }

    // The insertion dialog in both modes, with a real block's tiles as the bitmap.
    void InsertForm() {
        MainState state;
        state.ProgramSettings.BPP = 4;
        state.ProgramSettings.CompressionType = 1;
        MakeGrayPal16(state.Palette);
        test::ScriptedDialogs dialogs;
        TInsertForm insert(state, dialogs);
        QTemporaryDir files;
        TArr tiles = test::TileBytes(8192);
        const auto rom = test::SharedRomDir() / "gbajam21" / "ucity-advance-v1.0.1.gba";
        if (std::filesystem::exists(rom)) {
            DecompressLZ(ReadWholeFile(rom), tiles, 0x1D17F0);
        }
        const QString bmp = QDir(files.path()).filePath(QStringLiteral("font.bmp"));
        TilesToDIB(tiles.data(), state.Palette, 16, uint32_t(tiles.size()), 4)
            ->SaveToFile(ToPath(bmp));

        state.InsertFileName = bmp;
        insert.ChangeType(1);
        insert.Edit1->setText(QStringLiteral("001D17F0"));
        insert.Edit2->SetValue(100);
        Grab(insert, "TInsertForm-Bitmap");
        insert.ChangeType(1);
        insert.RadioGroup2->SetItemIndex(1);
        insert.Edit2->SetValue(21);
        // The scroll box shows its bars at its next layout, as the event loop runs it.
        QCoreApplication::processEvents();
        Grab(insert, "TInsertForm-BitmapZoom");

        const QString data = QDir(files.path()).filePath(QStringLiteral("data.bin"));
        QFile file(data);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("data") == 4);
        file.close();
        state.InsertFileName = data;
        insert.ChangeType(0);
        insert.Edit1->setText(QStringLiteral("001D17F0"));
        Grab(insert, "TInsertForm-File");
    }

    // Both views of the largest block of the first real ROM that has one of 2048 bytes or more:
    // the tiles at 4 and 8 bits per pixel, the hex view with ANSI and with a table.
    void Views() {
        for (const auto& path : test::SharedRoms()) {
            test::AppWindows app(test::ViewSettings(0, 4, 2));
            app.OpenRom(QString::fromStdString(path.string()));
            int row = -1;
            for (uint32_t r = 0; r < app.State.ShownCount; ++r) {
                const uint32_t size = app.State.ShownBlocks[r]->Size;
                if (size >= 2048 &&
                    (row < 0 || size > app.State.ShownBlocks[static_cast<size_t>(row)]->Size)) {
                    row = static_cast<int>(r);
                }
            }
            if (row < 0) {
                continue;
            }
            TMainForm& form = *app.MainForm;
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            test::ClickRow(app, row);
            Grab(form, "TMainForm-Tiles-4BPP");
            form.BPPRad->SetItemIndex(1);
            form.SpeedButtons[7]->click();
            Grab(form, "TMainForm-Tiles-8BPP");
            form.VisRad->SetItemIndex(1);
            Grab(form, "TMainForm-Hex-ANSI");
            QByteArray table = "00=_\r\n0000=<00>\r\nFF=~\r\n";
            for (int b = 0x20; b < 0x7F; ++b) {
                table += QByteArray::number(b, 16).toUpper() + '=' + char(b) + "\r\n";
            }
            app.Dialogs.AnswerFile(app.WriteFile(
                QStringLiteral("ascii.tbl"),
                std::span(reinterpret_cast<const uint8_t*>(table.constData()), table.size())));
            form.OpTabButton->click();
            QCOMPARE(form.CharTabBox->currentText(), QStringLiteral("Custom"));
            Grab(form, "TMainForm-Hex-Table");
            QCOMPARE(app.Dialogs.Errors(), QStringList());
            return;
        }
        QSKIP("no real ROM with a block of 2048 bytes or more in the shared test data");
    }

private:
    void Grab(QWidget& window, const char* className) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage picture = window.grab().toImage();
        QCOMPARE(picture.size() / picture.devicePixelRatio(), window.size());
        // A frame whose controls come later is rightly one colour; a window with controls not.
        QVERIFY2(!picture.isNull(), className);
        if (!window.findChildren<QWidget*>().isEmpty()) {
            QVERIFY2(!IsBlank(picture), className);
        }
        const QString path =
            QDir(m_dir).filePath(QLatin1String(className) + QStringLiteral(".png"));
        QVERIFY2(picture.save(path), qPrintable(path));
        window.hide();
    }

    static bool IsBlank(const QImage& picture) {
        if (picture.isNull()) {
            return true;
        }
        const QRgb first = picture.pixel(0, 0);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixel(x, y) != first) {
                    return false;
                }
            }
        }
        return true;
    }

    QString m_dir;
    QTemporaryDir m_temp;
};

ORVIMO_GUI_TEST_MAIN(ScreenshotsTest)
#include "Screenshots_test.moc"
