// The yardstick for the program's start-up, wake-ups and CPU: a bare Qt window of ten labels, the
// same size as Varnock's, titled "Bare". Given "count-down", its labels count down once a second.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>
#include <QWidget>

#include <array>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const bool countDown = QCoreApplication::arguments().contains(QStringLiteral("count-down"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(312, 281);
    std::array<QLabel*, 10> labels{};
    for (int k = 0; k < 10; ++k) {
        labels[k] = new QLabel(QStringLiteral("Free"), &window);
        labels[k]->setGeometry(8, 40 + 24 * k, 120, 17);
    }

    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    int left = 600;
    QObject::connect(&tick, &QTimer::timeout, &window, [&] {
        --left;
        for (int k = 0; k < 10; ++k) {
            labels[k]->setText(QTime(0, 0).addSecs(left + 60 * k).toString(QStringLiteral("hh:mm:ss")));
        }
    });
    if (countDown) {
        tick.start(1000);
    }
    window.move(0, 0);
    window.show();
    return QApplication::exec();
}
