/*
 * Runs one fuzz input against the profile (INI) code, the personal settings store, the KIX code
 * builder and the address composer. Each runner feeds the bytes in, exercises reads, writes and
 * composition, and checks round trips with Require. Files are written to the shared scratch folder
 * and overwritten by the next input. ComposeAll is the common tail: it sweeps every page, option
 * and style through SetExample and builds a KIX code from each result.
 */
#include "fuzz/harness/text_inputs.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/harness/fuzz_scratch.h"
#include "output/address_composer.h"
#include "output/address_record.h"
#include "output/current_records.h"
#include "output/kix_bars.h"
#include "output/kix_code.h"
#include "output/kix_svg.h"
#include "platform/profile_document.h"
#include "platform/profile_file.h"
#include "platform/user_store.h"
#include "settings/country_layout.h"
#include "settings/language.h"
#include "settings/personal_settings.h"
#include "settings/settings_files.h"
#include "settings/shared_settings.h"

namespace fuzz {
namespace {

std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Aborting, unlike throwing, cannot be swallowed by the catch blocks in the runners below.
void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %s\n", what);
  std::abort();
}

// Every field the composer reads, of the three records.
const char* const kOrganizationFields[] = {
    "o_id", "o_name_1", "o_name_2", "o_c", "o_pa_s", "o_pa_n", "o_pa_a", "o_pa_pc",
    "o_pa_pl", "o_ma_s", "o_ma_n", "o_ma_a", "o_ma_pc", "o_ma_pl", "o_ba_s",
    "o_ba_n", "o_ba_a", "o_ba_pc", "o_ba_pl"};
const char* const kContactFields[] = {
    "c_id", "c_dep", "c_fn", "c_greet", "c_init", "c_ln", "c_mn", "c_po_t",
    "c_pr_t", "c_pd_s", "c_pd_n", "c_pd_a", "c_pd_pc", "c_pd_pl"};
const char* const kPrivateFields[] = {
    "pp_id", "pp_c", "pp_fn", "pp_greet", "pp_init", "pp_ln", "pp_mn", "pp_po_t",
    "pp_pr_t", "pp_s", "pp_n", "pp_a", "pp_pc", "pp_pl"};

template <size_t N>
void Fill(output::FieldMapRecord& record, const char* const (&names)[N],
          const std::vector<std::string_view>& lines, size_t& next) {
  for (const char* name : names) {
    record.Set(name, lines[next % lines.size()]);
    ++next;
  }
}

// An empty System02 file is written so the composer does not see a layout file left by an earlier
// input.
SettingsFiles DefaultLayouts() {
  SettingsFiles files{ScratchFolder()};
  WriteFile(files.System02().string(), "");
  return files;
}

// Every page, option, placement and style.
void ComposeAll(const output::CurrentRecords& records, const SharedSettings& settings,
                const SettingsFiles& files, int language) {
  const output::ComposerContext context{settings, files, language};
  for (const auto page : {output::AddressPage::Organizations, output::AddressPage::PrivatePersons}) {
    for (int option = output::kNoOption; option < output::kAddressOptionCount; ++option) {
      for (int style = 0; style < 2; ++style) {
        output::AddressChoices choices;
        choices.option = option;
        choices.style = static_cast<output::WritingStyle>(style);
        // Placement follows the option's parity: even options give the value true (1) and odd ones
        // false (0).
        choices.placement = static_cast<output::ContactPlacement>(option % 2 == 0);
        // Only the address parts of each example reach MakeKixCode, and its result is dropped.
        const output::AddressExample example = output::SetExample(records, page, choices, context);
        output::MakeKixCode(example.address.countryCode, example.address.postcode,
                            example.address.houseNumber, example.address.addition,
                            example.address.street);
      }
    }
  }
}

}  // namespace

void RunProfileFile(const uint8_t* data, size_t size) {
  const std::string_view text = Text(data, size);
  platform::ProfileDocument doc = platform::ProfileDocument::Parse(text);
  // Parsing must be lossless: an unedited document writes back byte for byte as the input.
  Require(doc.Text() == text, "a parsed profile is written back unchanged");
  // "Fuzz" marks "not set yet". It stays when the file has no sections, and a first section that
  // is itself named Fuzz lets the next one be taken.
  std::string first_section = "Fuzz";
  for (const std::string& section : doc.SectionNames()) {
    if (first_section == "Fuzz") first_section = section;
    for (const std::string& key : doc.SectionKeys(section)) doc.Value(section, key);
  }
  try {
    // The check below expects the surrounding blanks to be trimmed and the inner '=' to be kept.
    doc.Set(first_section, "FuzzKey", " a=b ");
    Require(doc.Value(first_section, "FuzzKey") == "a=b", "a value set reads back");
    Require(platform::ProfileDocument::Parse(doc.Text()).Value(first_section, "FuzzKey") == "a=b",
            "a value set reads back after writing");
    doc.DeleteKey(first_section, "FuzzKey");
    Require(!doc.HasKey(first_section, "FuzzKey"), "a deleted key is gone");
    doc.DeleteSection(first_section);
  } catch (const std::invalid_argument&) {
    // A section name the file holds but no write may use.
  }

  const std::string path = ScratchFile("profile.ini");
  WriteFile(path, text);
  // Reads from the unedited file on disk. The results are dropped, so only crashes count.
  platform::ReadInteger(path, first_section, "1", 0);
  platform::ReadSectionNames(path);
  try {
    // A ProfileWriteError, for a file the writer refuses, ends the disk part quietly.
    platform::WriteString(path, "Fuzz", "Key", "value");
    Require(platform::ReadString(path, "Fuzz", "Key", "") == "value", "a written string reads back");
    platform::WriteInteger(path, "Fuzz", "Number", -17);
    Require(platform::ReadInteger(path, "Fuzz", "Number", 0) == -17, "a written number reads back");
  } catch (const platform::ProfileWriteError&) {
  }
}

void RunPersonalSettingsFile(const uint8_t* data, size_t size) {
  const std::string path = ScratchFile("personal-settings.ini");
  WriteFile(path, Text(data, size));
  const platform::UserStore store(path);
  SharedSettings settings;
  settings.PersonalSettingsAvailable = true;
  LoadPersonalSettings(settings, store);
  // Raw reads of every personal value as written in the fuzzed file; the results are dropped.
  for (const std::string_view name : PersonalValueNames()) store.ReadInteger(name);

  // Fixed organization and contact records with no private person, composed with the fuzzed
  // settings in Dutch.
  output::FieldMapRecord organization{{"o_id", "1"}, {"o_name_1", "Firma"}, {"o_c", "NL"},
                                      {"o_pa_s", "Straat"}, {"o_pa_n", "1"},
                                      {"o_pa_pc", "1234 AB"}, {"o_pa_pl", "Plaats"}};
  output::FieldMapRecord contact{{"c_id", "2"}, {"c_dep", "Inkoop"}, {"c_ln", "Jansen"}};
  const output::CurrentRecords records{&organization, &contact, nullptr};
  ComposeAll(records, settings, DefaultLayouts(), kDutch);

  settings.PersonalSettingsSave = true;
  SavePersonalSettings(settings, store);
  SharedSettings reloaded;
  reloaded.PersonalSettingsAvailable = true;
  // After saving into the same store, every name in PersonalValueNames must read back as an
  // integer.
  LoadPersonalSettings(reloaded, store);
  for (const std::string_view name : PersonalValueNames()) {
    Require(store.ReadInteger(name).has_value(), "every saved value reads back");
  }
}

void RunKixFields(const uint8_t* data, size_t size) {
  // Missing parts are empty: the input "NL\n1234AB" gives country "NL", postcode "1234AB" and
  // three empty fields.
  const std::vector<std::string_view> f = SplitInput(data, size, 5);
  const std::string code = output::MakeKixCode(f[0], f[1], f[2], f[3], f[4]);
  const output::KixBarSequence bars = output::KixBarsOfText(code);
  output::KixBarcodeSvg(code, bars.bars);
}

void RunComposerFields(const uint8_t* data, size_t size) {
  std::string_view text = Text(data, size);
  SettingsFiles files{ScratchFolder()};
  // From the first line that starts with '[', the rest becomes System02, or an empty file if there
  // is none. The text is cut before that newline, and substr with npos keeps all of it.
  const size_t layout_at = text.find("\n[");
  WriteFile(files.System02().string(),
            layout_at == std::string_view::npos ? std::string_view() : text.substr(layout_at + 1));
  text = text.substr(0, layout_at);

  // Part 0 holds the choice bits; the other 63 parts are field texts.
  const std::vector<std::string_view> parts =
      SplitInput(reinterpret_cast<const uint8_t*>(text.data()), text.size(), 64);
  const std::string_view choice = parts[0];
  // Bit n is bit n%8 of byte n/8, low bit first, and bits past the choice bytes read as 0. A first
  // byte of 0x05 sets bits 0 and 2: country NL and CapsDepartment.
  auto bit = [&](size_t n) {
    return n / 8 < choice.size() && (static_cast<unsigned char>(choice[n / 8]) >> (n % 8)) & 1;
  };
  std::vector<std::string_view> lines;
  for (size_t i = 1; i < parts.size(); ++i) {
    if (!parts[i].empty() || i + 1 < parts.size()) lines.push_back(parts[i]);
  }
  if (lines.empty()) lines.push_back("");

  SharedSettings settings;
  settings.DefaultCountry = bit(0) ? "NL" : "AU";
  bool* const switches[] = {&settings.CapsCompany, &settings.CapsDepartment, &settings.CapsContact,
                            &settings.CapsStreet, &settings.CapsPostcode, &settings.CapsCity,
                            &settings.CapsCountry, &settings.PlaceDepartment,
                            &settings.PlaceAttention, &settings.PlaceGender,
                            &settings.PlaceTitles, &settings.FirstNameForInitials,
                            &settings.GenderWhenInformal, &settings.GenderLowercase,
                            &settings.DepartmentPrefix, &settings.AlwaysPlaceCountry,
                            &settings.KeepGenderSpelling, &settings.UseKixCode};
  size_t n = 1;
  for (bool* on : switches) *on = bit(n++);
  // After the 18 switches n is 19, so bits 19 and 20 set the spacings and bit 21 picks English.
  settings.SpacingCompany = bit(n) ? 1 : 0;
  settings.SpacingCity = bit(n + 1) ? 2 : 0;

  output::FieldMapRecord organization, contact, person;
  size_t next = 0;
  // next carries across the three calls, so the contact and private fields continue where the
  // previous record stopped.
  Fill(organization, kOrganizationFields, lines, next);
  Fill(contact, kContactFields, lines, next);
  Fill(person, kPrivateFields, lines, next);
  const output::CurrentRecords records{&organization, &contact, &person};
  ComposeAll(records, settings, files, bit(n + 2) ? kEnglish : kDutch);
}

}  // namespace fuzz
