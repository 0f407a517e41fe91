#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("ノルダ: the title screen is not built yet."));
    window.setWindowTitle(QStringLiteral("ノルダ"));
    window.resize(480, 120);
    window.show();
    return app.exec();
}
