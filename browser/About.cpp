// The About box and the program icon.
#include "About.h"

#include "Application.h"

#include <QDesktopServices>
#include <QDir>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QUrl>

namespace orvimo {
namespace {

// Builds a small fixed-size dialog from labels at hand-set pixel positions and paints its icon
// with vector drawing. Each link label keeps its full address in the hint and shows a caption that
// may be shortened. A left click completed inside the label emits a signal, which the form passes
// through RunCommand to URLLabelClick; that reads the hint back and hands it to the system.
// Closing only hides the box, so the same form can be shown again.
constexpr int ClientWidth = 214;
constexpr int ClientHeight = 243;

// The parent owns the label. Its size is fitted to the text in the font it has now, so a caller
// that changes the font must call adjustSize again.
QLabel* AddLabel(QWidget& parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, &parent);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}

// The README that ships beside the program file, as a file address with an optional part.
QString ReadmeAddress(const QString& programDir, const QString& fragment) {
    QUrl url = QUrl::fromLocalFile(QDir(programDir).absoluteFilePath(QStringLiteral("README.md")));
    if (!fragment.isEmpty()) {
        url.setFragment(fragment);
    }
    return url.toString();
}

// The sign of dx chooses the direction: a positive one puts the base left of the tip, so the head
// points right. Tip (22, 24) with 9 and 7 has its base at x = 13, from y = 17 to 31.
void ArrowHead(QPainterPath& path, QPointF tip, qreal dx, qreal half) {
    path.moveTo(tip);
    path.lineTo(tip.x() - dx, tip.y() - half);
    path.lineTo(tip.x() - dx, tip.y() + half);
    path.closeSubpath();
}

} // namespace

QPixmap ProgramIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Everything below is drawn in a 48 x 48 unit space, whatever the pixmap's size; at size 96
    // one unit covers two pixels.
    painter.scale(size / 48.0, size / 48.0);

    // A 4 x 4 grid of tiles in a few palette colours, like a block shown as 8x8 tiles.
    static constexpr QRgb Colours[] = {0xFF203C88, 0xFF3C78D8, 0xFF78B4F0, 0xFFF0C040,
                                       0xFFE07030, 0xFF50A050, 0xFFA050C0, 0xFFE8E8E8};
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x10, 0x18, 0x30));
    painter.drawRoundedRect(QRectF(1, 1, 46, 46), 5, 5);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Steps of 5 along a row and 3 down a column, modulo 8, keep tiles that share an edge
            // in different colours; row 1, column 2 gives 13 % 8 = 5.
            painter.setBrush(QColor(Colours[(row * 3 + column * 5) % 8]));
            painter.drawRect(QRectF(6 + column * 9, 6 + row * 9, 8, 8));
        }
    }

    // Two arrows pressing the tiles together from the sides: the packing.
    QPainterPath arrows;
    ArrowHead(arrows, QPointF(22, 24), 9, 7);
    ArrowHead(arrows, QPointF(26, 24), -9, 7);
    arrows.addRect(QRectF(3, 21.5, 10.5, 5));
    arrows.addRect(QRectF(34.5, 21.5, 10.5, 5));
    painter.setPen(QPen(QColor(0x10, 0x18, 0x30), 1.5));
    painter.setBrush(QColor(0xFF, 0xFF, 0xFF));
    painter.drawPath(arrows.simplified());
    return pixmap;
}

TLinkLabel::TLinkLabel(QWidget* parent) : QLabel(parent) {
    QFont linkFont = font();
    linkFont.setUnderline(true);
    setFont(linkFont);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::blue);
    setPalette(colours);
    setCursor(Qt::PointingHandCursor);
}

void TLinkLabel::SetAddress(const QString& address, int room) {
    m_hint = address;
    // Measured with the label's current font, so the font has to be set before this call.
    setText(fontMetrics().elidedText(address, Qt::ElideMiddle, room));
    adjustSize();
}

void TLinkLabel::mousePressEvent(QMouseEvent* event) {
    // Pressing another button while the left one is held clears the flag, and the click is
    // dropped.
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // Cleared on every release, so a later release needs a fresh left press to count.
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click) {
        emit Clicked();
    }
}

TAboutForm::TAboutForm(const QString& programDir, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // An About box left open does not keep the program running once its other windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(false);
    setFixedSize(ClientWidth, ClientHeight);

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("TntImage1"));
    m_icon->setGeometry(0, 0, 48, 48);
    m_icon->setPixmap(ProgramIcon(48));

    // The title font was drawn for "Arial Unicode MS"; without it, the program's sans serif.
    QFont titleFont = font();
    const QString wanted = QStringLiteral("Arial Unicode MS");
    if (QFontDatabase::families().contains(wanted)) {
        titleFont.setFamily(wanted);
    }
    titleFont.setPixelSize(17);
    QLabel* title = AddLabel(*this, "Label1", QStringLiteral("Orvimo 2"), 56, 5);
    title->setFont(titleFont);
    QPalette navy = title->palette();
    navy.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    title->setPalette(navy);
    // AddLabel sized the label for the dialog's font; the 17-pixel title needs its own measure.
    title->adjustSize();

    AddLabel(*this, "Label2", QStringLiteral("Version: 1.0.2 (29.01.2012)"), 56, 35);
    AddLabel(*this, "Label3", QStringLiteral("Programming:"), 8, 64);
    AddLabel(*this, "Label5", QStringLiteral("The Orvimo 2 developers"), 72, 80);
    AddLabel(*this, "TntLabel1", QStringLiteral("Program icon design:"), 8, 104);
    AddLabel(*this, "TntLabel2", QStringLiteral("The Orvimo 2 developers"), 72, 120);
    AddLabel(*this, "TntLabel3", QStringLiteral("Visit our web site:"), 8, 168);

    m_designerLink = new TLinkLabel(this);
    m_designerLink->setObjectName(QStringLiteral("Label4"));
    m_designerLink->move(7, 136);
    // The room is what remains right of the label less a 4-pixel margin: 214 - 7 - 4 = 203.
    m_designerLink->SetAddress(ReadmeAddress(programDir, QStringLiteral("layout")),
                               ClientWidth - 7 - 4);
    m_siteLink = new TLinkLabel(this);
    m_siteLink->setObjectName(QStringLiteral("URLLabel"));
    m_siteLink->move(47, 184);
    m_siteLink->SetAddress(ReadmeAddress(programDir, QString()), ClientWidth - 47 - 4);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Button1"));
    m_ok->setGeometry(128, 208, 73, 25);
    // Default and cancel at once: Enter presses it, and Escape closes the box the same way.
    m_ok->setDefault(true);

    connect(m_ok, &QPushButton::clicked, this, Command(this, &TAboutForm::Button1Click));
    for (TLinkLabel* link : {m_designerLink, m_siteLink}) {
        // Clicked carries no argument, so each connection captures its own link to tell the shared
        // handler which was pressed.
        connect(link, &TLinkLabel::Clicked, this,
                [this, link] { RunCommand([this, link] { URLLabelClick(link); }); });
    }

    CentreOnDesktop(*this);
}

void TAboutForm::ShowAbout() {
    show();
    raise();
    activateWindow();
}

void TAboutForm::Button1Click() {
    close();
}

void TAboutForm::URLLabelClick(QObject* sender) {
    // A null sender or one of another type is ignored.
    if (auto* label = qobject_cast<TLinkLabel*>(sender)) {
        QDesktopServices::openUrl(QUrl(label->Hint()));
    }
}

} // namespace orvimo
