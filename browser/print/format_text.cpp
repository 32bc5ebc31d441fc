/*
 * Builds the one-line captions that name envelope and sheet formats. Each is the format's name
 * with its size in millimetres from MillimetreText; a sheet shows its columns and rows before its
 * label size.
 */
#include "browser/print/format_text.h"

namespace browser {

namespace {

QString Size(double width, double height) {
  return QString::fromStdString(MillimetreText(width)) + " x " +
         QString::fromStdString(MillimetreText(height)) + " mm";
}

}  // namespace

QString EnvelopeFormatText(const EnvelopeFormat& envelope) {
  return QString::fromStdString(envelope.name) + " (" + Size(envelope.width, envelope.height) +
         ")";
}

QString SheetFormatText(const SheetFormat& sheet) {
  return QString::fromStdString(sheet.name) + " (" + QString::number(sheet.columns) + " x " +
         QString::number(sheet.rows) + ", " + Size(sheet.labelWidth, sheet.labelHeight) + ")";
}

}  // namespace browser
