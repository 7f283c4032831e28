// The floor under the program's start: a Qt Widgets process that builds its application, takes
// the same style, shows an empty main window with a menu bar maximised and ends after the
// window's first paint. The start benchmark runs it beside the program in the same run.
//   lumora_qt_leer
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>

namespace {

class ErstesBild : public QObject {
public:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Paint) {
            objekt->removeEventFilter(this);
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QMainWindow fenster;
    fenster.menuBar()->addMenu(QStringLiteral("&Datei"));
    ErstesBild filter;
    fenster.installEventFilter(&filter);
    if (auto* bildschirm = QApplication::primaryScreen())
        fenster.resize(bildschirm->availableGeometry().size());
    fenster.showMaximized();
    return app.exec();
}
