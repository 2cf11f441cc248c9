// The application object and its default error handler.
#include "Application.h"

#include "DialogService.h"
#include "Errors.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <exception>

namespace orvimo {

QString DefaultApplicationTitle(const QString& programFileName) {
    QString name = programFileName.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        name.truncate(dot);
    }
    if (name.isEmpty()) {
        return name;
    }
    // The first character stays as it is, also when it is the first half of a surrogate pair.
    const qsizetype first = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}

QString ErrorBoxText(const QString& message) {
    if (message.isEmpty() || message.back() <= QLatin1Char('.')) {
        return message;
    }
    return message + QLatin1Char('.');
}

void CentreOnDesktop(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // The frame is known once the window was shown; before that it is the client area.
    const QRect desktop = screen->geometry();
    const QSize frame = window.frameGeometry().size();
    window.move(desktop.x() + (desktop.width() - frame.width()) / 2,
                desktop.y() + (desktop.height() - frame.height()) / 2);
}

OrvimoApplication::OrvimoApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      m_title(DefaultApplicationTitle(QFileInfo(applicationFilePath()).fileName())) {
    if (m_title.isEmpty() && argc > 0) {
        m_title = DefaultApplicationTitle(QString::fromLocal8Bit(argv[0]));
    }
}

bool OrvimoApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const EngineError& error) {
        ReportError(QString::fromUtf8(error.what()));
    } catch (const std::exception& error) {
        // Not one of ours (out of memory, a library's error): still only this command ends.
        ReportError(QString::fromUtf8(error.what()));
    }
    return false;
}

void HandleCommandError(const std::exception& error) {
    auto* app = qobject_cast<OrvimoApplication*>(QCoreApplication::instance());
    if (app == nullptr) {
        throw;
    }
    app->ReportError(QString::fromUtf8(error.what()));
}

void OrvimoApplication::ReportError(const QString& message) {
    const QString text = ErrorBoxText(message);
    if (m_showingError) {
        // An error while the error box is up (a handler that fails on every repaint, say)
        // would stack boxes without end; it goes to the console instead.
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return;
    }
    m_showingError = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_showingError};
    QWidget* parent = activeWindow();
    if (m_dialogs != nullptr) {
        m_dialogs->Error(parent, text);
    } else {
        QMessageBox::critical(parent, m_title, text);
    }
}

} // namespace orvimo
