#pragma once

#include <QByteArrayView>
#include <QMap>
#include <QString>

namespace t4200::update {

// Sections and keys of an INI text, both folded to lower case: INI files of this format are read
// case-insensitively by every client.
using IniSection = QMap<QString, QString>;
using IniSections = QMap<QString, IniSection>;

struct IniParseResult {
    IniSections sections;
    QString error;  // empty when the text was read whole
};

// A strict reader for text that comes from outside: every line must be blank, a comment (";" or
// "#"), a "[section]" or a "key=value" line; anything else, a NUL byte, a line longer than
// kMaxIniLineLength or a key before the first section is an error naming the line. A key given
// twice in one section is an error too, so a second value cannot hide behind the first.
IniParseResult ParseIniText(QByteArrayView text);

inline constexpr qsizetype kMaxIniLineLength = 4096;

}  // namespace t4200::update
