#pragma once
// A header or footer part between its stored RTF and the page set-up dialog's rich-text
// boxes.
#include "RtfCodec.h"

class QTextEdit;

namespace RichTextDocument {

void Load(QTextEdit& box, const QString& rtf);
QString Save(const QTextEdit& box);
QList<RichSpan> Spans(const QTextEdit& box);

}  // namespace RichTextDocument
