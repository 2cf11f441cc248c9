// The program block: creates the windows and runs the event loop.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Orvimo 2"));
    window.resize(792, 500);
    window.show();
    return QApplication::exec();
}
