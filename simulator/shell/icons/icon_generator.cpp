// Renders the program icon's vector picture at the sizes given, one PNG file each, while the
// program is built: the program then only decodes small pictures as it starts.
//   t4200-icongen PICTURE.svg OUTPUT_PREFIX SIDE...   (writes OUTPUT_PREFIX<SIDE>.png)
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: t4200-icongen PICTURE.svg OUTPUT_PREFIX SIDE...\n", stderr);
        return 2;
    }
    QSvgRenderer picture(QString::fromLocal8Bit(argv[1]));
    if (!picture.isValid()) {
        std::fprintf(stderr, "t4200-icongen: %s is no picture\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        bool number = false;
        const int side = QString::fromLocal8Bit(argv[i]).toInt(&number);
        if (!number || side < 1) {
            std::fprintf(stderr, "t4200-icongen: %s is no size\n", argv[i]);
            return 2;
        }
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        picture.render(&painter);
        painter.end();
        const QString path =
            QString::fromLocal8Bit(argv[2]) + QString::number(side) + QStringLiteral(".png");
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "t4200-icongen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
