#pragma once

#include <QString>
#include <QTextDocument>

#include "shell/rtf/rtf_document.h"

namespace t4200::shell {

// Puts what the rich-text reader understood into a text document, replacing its content.
void FillTextDocument(const rtf::Document& source, QTextDocument& document);

// Reads a rich-text file into the document. False, with the document left as it was, when the
// file cannot be read or is no rich-text file at all; a damaged one shows what could be read.
bool LoadRichTextFile(const QString& path, QTextDocument& document);

}  // namespace t4200::shell
