// Opening a ROM: the load, the scan and the first filtering into the result list.
#include "AppWindows.h"
#include "GuiTestMain.h"
#include "ListBox.h"
#include "RomFixture.h"
#include "StatusPanels.h"

#include <QAbstractItemModel>
#include <QTest>

using namespace orvimo;
using orvimo::test::AppWindows;
using orvimo::test::RomBuilder;
using orvimo::test::TileBytes;

class OpenRomTest : public QObject {
    Q_OBJECT
private slots:
    void ListsThePointedBlocks() {
        AppWindows app;
        RomBuilder rom(0x4000);
        rom.PutBlock(0x1000, TileBytes(2048, 1));
        rom.PutBlock(0x2000, TileBytes(1024, 2));
        rom.PutBlock(0x3000, TileBytes(512, 3)); // not pointed at
        rom.PutPointer(0x10, 0x1000);
        rom.PutPointer(0x14, 0x2000);
        app.OpenRom(app.WriteFile(QStringLiteral("a.gba"), rom.Bytes()));

        QCOMPARE(app.Dialogs.Errors(), QStringList());
        QCOMPARE(app.MainForm->windowTitle(), QStringLiteral("Orvimo 2 | a.gba"));
        QAbstractItemModel* model = app.MainForm->ListBox1->model();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("00001000:2048"));
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("00002000:1024"));
        QCOMPARE(app.MainForm->StatBar->PanelText(0), QStringLiteral("Shown elements: 2/3"));
        QCOMPARE(app.MainForm->CurrentRow(), 0);
        QCOMPARE(app.MainForm->SelectedRows(), std::vector<int>{0});
    }
};

ORVIMO_GUI_TEST_MAIN(OpenRomTest)
#include "OpenRom_test.moc"
