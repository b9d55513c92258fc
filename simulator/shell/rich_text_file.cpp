/*
 * Turns a rich-text file into a Qt text document. LoadRichTextFile reads and checks the bytes, the
 * reader parses them into paragraphs and runs, and FillTextDocument writes these as text blocks
 * with character formats.
 */
#include "shell/rich_text_file.h"

#include <QFile>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextOption>
#include <string_view>

#include "shell/rtf/rtf_reader.h"

namespace t4200::shell {
namespace {

// Files beyond this are not information texts; reading them would only stall the dialog.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
// The format's default tab stop, half an inch, at 96 pixels an inch.
constexpr qreal kDefaultTabStopPixels = 48;

Qt::Alignment ToQt(rtf::Alignment alignment) {
    switch (alignment) {
        case rtf::Alignment::Centre:
            return Qt::AlignHCenter;
        case rtf::Alignment::Right:
            return Qt::AlignRight;
        case rtf::Alignment::Justify:
            return Qt::AlignJustify;
        case rtf::Alignment::Left:
            break;
    }
    return Qt::AlignLeft;
}

QTextCharFormat ToQt(const rtf::CharFormat& format) {
    QTextCharFormat result;
    result.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    result.setFontItalic(format.italic);
    result.setFontUnderline(format.underline);
    // The divisor is a floating-point number so that odd sizes keep their half: 25 half points
    // give 12.5 pt.
    result.setFontPointSize(format.font_size_half_points / 2.0);
    // Without a colour the foreground stays unset, so the text is drawn in the viewer's own text
    // colour.
    if (format.color) {
        result.setForeground(QColor(format.color->red, format.color->green, format.color->blue));
    }
    return result;
}

}  // namespace

void FillTextDocument(const rtf::Document& source, QTextDocument& document) {
    document.clear();
    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(kDefaultTabStopPixels);
    document.setDefaultTextOption(option);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    bool first = true;
    for (const rtf::Paragraph& paragraph : source.paragraphs) {
        QTextBlockFormat block;
        block.setAlignment(ToQt(paragraph.alignment));
        // A cleared document still has one empty block. The first paragraph takes it over, since
        // inserting a block here would leave a blank line on top.
        if (first) {
            cursor.setBlockFormat(block);
            first = false;
        } else {
            cursor.insertBlock(block);
        }
        for (const rtf::Run& run : paragraph.runs) {
            cursor.insertText(QString::fromStdString(run.text), ToQt(run.format));
        }
    }
    cursor.endEditBlock();
}

bool LoadRichTextFile(const QString& path, QTextDocument& document) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    // The view points into bytes, which must therefore live until the parse is done.
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // readAll() returns what it got even when reading fails, so the error is asked for separately.
    // These checks come before the fill because the fill clears the document first.
    if (file.error() != QFileDevice::NoError || !rtf::LooksLikeRtf(view)) {
        return false;
    }
    FillTextDocument(rtf::ParseRtf(view), document);
    return true;
}

}  // namespace t4200::shell
