// The main window's frame: its creation from the settings, the layout that follows its size,
// and the settings written when it closes.
#include "MainForm.h"

#include "Application.h"
#include "Errors.h"
#include "HexGridView.h"
#include "ListBox.h"
#include "PathText.h"
#include "RadioGroup.h"
#include "StatusPanels.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>

#include <algorithm>

namespace orvimo {

namespace {

QString MessageOf(const EngineError& error) {
    return ErrorBoxText(QString::fromUtf8(error.what()));
}

} // namespace

void TMainForm::FormCreate() {
    m_settingsPath = m_programDir;
    if (!m_settingsPath.endsWith(QLatin1Char('/'))) {
        m_settingsPath += QLatin1Char('/');
    }
    m_settingsPath += QStringLiteral("settings.ini");
    // The creation runs before the event loop, where the application's error handler cannot
    // reach it; a refused setting is reported here, and the load has already left every field
    // usable, so the set-up goes on to its end.
    try {
        LoadSettings(m_state.ProgramSettings, ToPath(m_settingsPath));
    } catch (const EngineError& error) {
        m_dialogs.Error(this, MessageOf(error));
    }
    const TSettings& settings = m_state.ProgramSettings;

    setMinimumSize(SmallestWidth, SmallestHeight);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (settings.MaximizedWindow) {
        // Restoring brings back the default size centred on the primary screen, whatever size
        // was stored.
        const QSize screenSize = screen != nullptr ? screen->size() : QSize();
        setGeometry((screenSize.width() - DefaultWidth) / 2,
                    (screenSize.height() - DefaultHeight) / 2, DefaultWidth, DefaultHeight);
        setWindowState(windowState() | Qt::WindowMaximized);
        m_opensMaximized = true;
    } else {
        const int width = std::max<int32_t>(settings.WindowWidth, SmallestWidth);
        const int height = std::max<int32_t>(settings.WindowHeight, SmallestHeight);
        resize(width, height);
        m_centreAtShow = true;
        orvimo::CentreOnDesktop(*this);
    }

    Withpointers1->setChecked(settings.HasPointer);
    Sizerestriction1->setChecked(settings.SizeRestriction);
    Sizemustbedivisibleby1->setChecked(settings.Divisible);

    HexTexPan->setGeometry(GraPan->geometry());

    HexGrid->SetColWidth(0, 70);
    QFont cellFont(QStringLiteral("Courier"));
    cellFont.setStyleHint(QFont::TypeWriter);
    cellFont.setPointSize(8);
    HexGrid->SetCellFont(cellFont);

    ClearCharTable(m_state.CharTable);
}

// Everything below the menu bar follows the client area; the status bar keeps to its bottom
// edge and the list, the view panels, the scroll box and the hex grid reach down to it.
void TMainForm::FormResize() {
    const int w = ClientArea->width();
    const int h = ClientArea->height();
    StatBar->setGeometry(0, h - StatBar->height(), w, StatBar->height());

    ListBox1->resize(ListBox1->width(), h - OfOrLabel->height() - StatBar->height());
    GraPan->resize(GraPan->width(), h - VisRad->height() - StatBar->height());
    GraPan->resize(w - ListBox1->width(), GraPan->height());
    PalPan->setGeometry(GraPan->width() - PalPan->width(), PalPan->y(), PalPan->width(),
                        GraPan->height());
    ScrollBox1->resize(GraPan->width() - PalPan->width(), GraPan->height() - 60);
    HexTexPan->resize(GraPan->size());
    HexGrid->resize(HexTexPan->width(), HexTexPan->height() - 35);
    HexGrid->SetColWidth(17, HexGrid->width() - HexGrid->ColWidth(0) -
                                 16 * THexGrid::DefaultColWidth - 21);
}

void TMainForm::FormClose() {
    if (m_settingsSaved) {
        return;
    }
    m_settingsSaved = true;
    TSettings& settings = m_state.ProgramSettings;
    settings.MaximizedWindow = isMaximized();
    settings.WindowWidth = width();
    settings.WindowHeight = height();
    // The close is an event the application's handler would see, but the window must close
    // whatever the write does: the user has no other way to end the program.
    try {
        SaveSettings(settings);
    } catch (const EngineError& error) {
        m_dialogs.Error(this, MessageOf(error));
    }
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_centreAtShow && !event->spontaneous()) {
        m_centreAtShow = false;
        // Before the first showing the window manager's frame is not known; the window is
        // centred again once it is, so that the whole window stands in the middle.
        if (windowState() == Qt::WindowNoState) {
            orvimo::CentreOnDesktop(*this);
        }
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ClientArea && event->type() == QEvent::Resize) {
        FormResize();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace orvimo
