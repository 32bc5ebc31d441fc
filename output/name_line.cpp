#include "output/name_line.h"

#include "base/ascii.h"
#include "output/text_rules.h"

namespace output {

namespace {

// Appends an element after one space, then drops leading blanks and control
// characters of the whole line, so the first element never starts with a
// space.
void Join(std::string& line, std::string_view element) {
  line += ' ';
  line += element;
  line = TrimLeadingBlanks(line);
}

// The salutation title: the field without its first character (the gender
// digit, not validated). A whole UTF-8 character is dropped, so a stray
// multi-byte first character leaves no broken byte behind.
std::string SalutationTitle(std::string_view field) {
  if (field.empty()) return {};
  return std::string(field.substr(Utf8CharLength(field, 0)));
}

void JoinGivenName(std::string& line, const PersonName& name,
                   const SharedSettings& settings) {
  const std::string& preferred =
      settings.FirstNameForInitials ? name.firstName : name.initials;
  const std::string& fallback =
      settings.FirstNameForInitials ? name.initials : name.firstName;
  if (!preferred.empty()) {
    Join(line, preferred);
  } else if (!fallback.empty()) {
    Join(line, fallback);
  }
}

void JoinFamilyName(std::string& line, const PersonName& name) {
  if (!name.prefix.empty()) Join(line, name.prefix);
  if (!name.lastName.empty()) Join(line, name.lastName);
}

template <typename AttentionFn>
std::string BuildNameLine(const PersonName& name, WritingStyle style,
                          const SharedSettings& settings,
                          AttentionFn&& attentionText) {
  const std::string salutation = SalutationTitle(name.salutation);
  std::string line;

  if (style == WritingStyle::Formal) {
    if (settings.PlaceAttention) line = attentionText();
    if (settings.PlaceGender && !salutation.empty()) {
      // Lower case after an attention abbreviation ("T.a.v. de heer") or
      // when asked for, unless the stored spelling is to be kept.
      const bool lower =
          (settings.GenderLowercase || !line.empty()) &&
          !settings.KeepGenderSpelling;
      Join(line, lower ? ascii::ToLower(salutation) : salutation);
    }
    if (settings.PlaceTitles && !name.titleBefore.empty()) {
      Join(line, name.titleBefore);
    }
    JoinGivenName(line, name, settings);
    JoinFamilyName(line, name);
    if (settings.PlaceTitles && !name.titleAfter.empty()) {
      // Glued on: a title meant to stand apart carries its own leading
      // space or comma in the field.
      line = TrimLeadingBlanks(line + name.titleAfter);
    }
  } else {
    if (settings.GenderWhenInformal && !salutation.empty()) {
      const bool lower =
          settings.GenderLowercase && !settings.KeepGenderSpelling;
      line = lower ? ascii::ToLower(salutation) : salutation;
    }
    JoinGivenName(line, name, settings);
    JoinFamilyName(line, name);
  }

  if (line.empty() || name.lastName.empty()) return {};
  return settings.CapsContact ? ascii::ToUpper(line) : line;
}

}  // namespace

PersonName ReadPersonName(const AddressRecord* person, AddressPage page) {
  const bool contact = page == AddressPage::Organizations;
  auto field = [&](const char* contactName, const char* privateName) {
    return FieldText(person, contact ? contactName : privateName);
  };
  PersonName name;
  name.salutation = field("c_greet", "pp_greet");
  name.titleBefore = field("c_pr_t", "pp_pr_t");
  name.initials = field("c_init", "pp_init");
  name.firstName = field("c_fn", "pp_fn");
  name.prefix = field("c_mn", "pp_mn");
  name.lastName = field("c_ln", "pp_ln");
  name.titleAfter = field("c_po_t", "pp_po_t");
  return name;
}

std::string NameLineText(const PersonName& name, WritingStyle style,
                         const SharedSettings& settings,
                         std::string_view attentionText) {
  return BuildNameLine(name, style, settings,
                       [&] { return std::string(attentionText); });
}

std::string NameLineText(const PersonName& name, WritingStyle style,
                         const SharedSettings& settings,
                         RecordCountry& country) {
  return BuildNameLine(name, style, settings,
                       [&] { return country.Layout().AttentionText; });
}

void ComposeNameLine(const CurrentRecords& records, AddressPage page,
                     WritingStyle style, const SharedSettings& settings,
                     RecordCountry& country, AddressBlock& block) {
  const PersonName name = ReadPersonName(PagePerson(records, page), page);
  const std::string line = NameLineText(name, style, settings, country);
  if (!line.empty()) block.AddBlockLine(line, settings.SpacingContact);
}

bool ComposeNameLine(const CurrentRecords& records, AddressPage page,
                     WritingStyle style, const ComposerContext& context,
                     std::string& text) {
  RecordCountry country(context.files, context.language,
                        PageCountryCode(records, page));
  const PersonName name = ReadPersonName(PagePerson(records, page), page);
  std::string line = NameLineText(name, style, context.settings, country);
  if (line.empty()) return false;
  text = std::move(line);
  return true;
}

}  // namespace output
