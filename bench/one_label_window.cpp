// The toolkit's floor for the program's start-up, wake-ups and CPU: a Qt window of Varnock's size with
// one label, titled "One label". Given "count-down", the label counts down once a second: the least a
// window that shows a countdown does.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const bool countDown = QCoreApplication::arguments().contains(QStringLiteral("count-down"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("One label"));
    window.setFixedSize(312, 281);
    auto* label = new QLabel(QStringLiteral("Free"), &window);
    label->setGeometry(8, 40, 120, 17);

    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    int left = 600;
    QObject::connect(&tick, &QTimer::timeout, &window, [&] {
        --left;
        label->setText(QTime(0, 0).addSecs(left).toString(QStringLiteral("hh:mm:ss")));
    });
    if (countDown) {
        tick.start(1000);
    }
    window.move(0, 0);
    window.show();
    return QApplication::exec();
}
