/*
 * Sends a lookup to the given program's table, and an unlisted Program value gives an empty text.
 */
#include "texts/text_tables.h"

std::string TextByNumber(Program program, int number, int language) {
  switch (program) {
    case Program::Addin:
      return AddinTextByNumber(number, language);
    case Program::ConfigTool:
      return ConfigToolTextByNumber(number, language);
  }
  return {};
}
