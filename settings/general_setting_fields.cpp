/*
 * Builds the constant table of general settings for sections 3 to 7 of system01.ini. Flag and
 * Number each fill exactly one of the two member pointers, which is how GeneralSettingField's Get
 * and Set tell booleans from integers. The two defaults may differ: UseKixCode is written as 0
 * while the configuration tool reads 1 for a missing key. The Spacing numbers and KixDistance have
 * a tool read default of -1.
 */
#include "settings/general_setting_fields.h"

#include <array>

namespace {

using S = SharedSettings;

// The number pointer stays null; Get and Set test the flag pointer first.
constexpr GeneralSettingField Flag(std::string_view section, std::string_view key,
                                   bool S::*member, int written, int toolRead) {
  return {section, key, member, nullptr, written, toolRead};
}
// The flag pointer stays null, so Get and Set fall through to the integer member.
constexpr GeneralSettingField Number(std::string_view section, std::string_view key,
                                     int S::*member, int written, int toolRead) {
  return {section, key, nullptr, member, written, toolRead};
}

// written default, configuration tool's read default
constexpr std::array kFields = {
    Flag("3", "1", &S::CapsCompany, 0, 0),
    Flag("3", "2", &S::CapsDepartment, 0, 0),
    Flag("3", "3", &S::CapsContact, 0, 0),
    Flag("3", "4", &S::CapsStreet, 0, 0),
    Flag("3", "5", &S::CapsPostcode, 0, 0),
    Flag("3", "6", &S::CapsCity, 0, 0),
    Flag("3", "7", &S::CapsCountry, 0, 0),
    Number("4", "1", &S::SpacingCompany, 0, -1),
    Number("4", "2", &S::SpacingDepartment, 0, -1),
    Number("4", "3", &S::SpacingContact, 0, -1),
    Number("4", "4", &S::SpacingStreet, 0, -1),
    Number("4", "5", &S::SpacingPostcode, 0, -1),
    Number("4", "6", &S::SpacingCity, 0, -1),
    Number("4", "7", &S::SpacingCountry, 0, -1),
    Flag("5", "1", &S::PlaceDepartment, 1, 1),
    Flag("5", "2", &S::PlaceAttention, 1, 1),
    Flag("5", "3", &S::PlaceGender, 1, 1),
    Flag("5", "4", &S::PlaceTitles, 1, 1),
    Flag("5", "5", &S::FirstNameForInitials, 0, 0),
    Flag("5", "6", &S::GenderWhenInformal, 0, 0),
    Flag("5", "7", &S::GenderLowercase, 0, 0),
    Flag("5", "8", &S::DepartmentPrefix, 1, 1),
    Flag("5", "9", &S::AlwaysPlaceCountry, 0, 0),
    Flag("5", "10", &S::KeepGenderSpelling, 1, 0),
    Flag("6", "1", &S::PersonalSettingsAvailable, 1, 1),
    Flag("6", "2", &S::PersonalSettingsSave, 1, 1),
    Flag("7", "1", &S::UseKixCode, 0, 1),
    Number("7", "2", &S::KixDistance, 12, -1),
};

}  // namespace

// The span views the static table, so it stays valid for the life of the program.
std::span<const GeneralSettingField> GeneralSettingFields() { return kFields; }
