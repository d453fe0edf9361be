// QtBarShape.cpp: what the toolkit alone costs for a bar of MastlineBeta's shape: a frameless top-most
// 64 x 1152 window of 18 images (logo, clock, 15 user buttons, recycler), 15 icons loaded from files over
// the user buttons, a one-second timer that repaints the clock, and a double click that starts a program.
// Usage: bench_qt_bar_shape PROGRAM ICON...   (PROGRAM started with no arguments, detached; an icon file
// per user button, in any format Qt reads)
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <utility>

namespace {

constexpr int kButton = 64;
constexpr int kIcon = 48;
constexpr int kUserButtons = 15;
constexpr int kImages = kUserButtons + 3;

QPixmap Face(QColor colour)
{
    QPixmap face(kButton, kButton);
    face.fill(colour);
    QPainter painter(&face);
    painter.setPen(colour.lighter(150));
    painter.drawRect(0, 0, kButton - 1, kButton - 1);
    return face;
}

// An image; a user button's face and icon start the program on a double click.
class ButtonImage : public QLabel {
public:
    ButtonImage(QWidget* parent, QString program) : QLabel(parent), m_program(std::move(program)) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override
    {
        if (!m_program.isEmpty() && !QProcess::startDetached(m_program, {}))
            std::fprintf(stderr, "bench_qt_bar_shape: cannot start %s\n", qPrintable(m_program));
    }

private:
    QString m_program;
};

// Draws the time on the clock's face; the label repaints only itself.
void ShowTime(QLabel& clock, const QPixmap& face)
{
    QPixmap shown = face;
    QPainter painter(&shown);
    const QTime now = QTime::currentTime();
    const int values[3] {now.hour(), now.minute(), now.second()};
    for (int digit = 0; digit < 6; ++digit) {
        const int value = digit % 2 == 0 ? values[digit / 2] / 10 : values[digit / 2] % 10;
        // One bar per digit, its height the digit's value: cheap, and it changes every second.
        painter.fillRect(4 + digit * 9 + (digit / 2) * 2, 40 - value * 2, 7, value * 2 + 2, Qt::black);
    }
    clock.setPixmap(shown);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 + kUserButtons) {
        std::fprintf(stderr, "usage: bench_qt_bar_shape PROGRAM ICON... (%d icons)\n", kUserButtons);
        return 2;
    }
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    const QString program = QString::fromLocal8Bit(argv[1]);

    QWidget window(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    const QRect screen = application.primaryScreen()->geometry();
    window.setGeometry(screen.right() + 1 - kButton, 0, kButton, kImages * kButton);

    const QPixmap logo = Face(QColor(40, 70, 140));
    const QPixmap clockFace = Face(QColor(170, 190, 150));
    const QPixmap button = Face(QColor(150, 150, 150));
    QLabel* clock = nullptr;
    for (int image = 0; image < kImages; ++image) {
        const bool userButton = image >= 2 && image < kImages - 1;
        auto* face = new ButtonImage(&window, userButton ? program : QString());
        face->setGeometry(0, image * kButton, kButton, kButton);
        face->setPixmap(image == 0 ? logo : image == 1 ? clockFace : button);
        if (image == 1)
            clock = face;
        if (!userButton)
            continue;
        auto* icon = new ButtonImage(&window, program);
        icon->setGeometry((kButton - kIcon) / 2, image * kButton + (kButton - kIcon) / 2, kIcon, kIcon);
        const QString path = QString::fromLocal8Bit(argv[image]);
        QPixmap picture(path);
        if (picture.isNull())
            std::fprintf(stderr, "bench_qt_bar_shape: cannot read %s\n", qPrintable(path));
        icon->setPixmap(picture.scaled(kIcon, kIcon));
    }
    ShowTime(*clock, clockFace);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ShowTime(*clock, clockFace); });
    timer.start(1000);
    window.show();
    return application.exec();
}
