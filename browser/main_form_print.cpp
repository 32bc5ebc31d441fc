// The "Envelope..." button under Select and the "Labels..." entries of the
// organization and private-person menus. The envelope takes the address
// exactly as Select would insert it; labels take every record of the list
// the page shows (the book, or the letter chosen in the strip), each
// composed with the window's address option, contact line and writing
// style, an organization with its default contact person.

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "browser/controls_off.h"
#include "browser/main_form.h"
#include "data/table_record.h"
#include "engine/component/tz_dbf.h"
#include "output/address_options.h"
#include "output/composer_context.h"

namespace browser {

namespace {

// Keeps a table's current record for a scope and goes back to it.
class PlaceKept {
 public:
  explicit PlaceKept(TTzDbf& table) : table_(table) {
    if (!table_.IsEmpty()) place_ = table_.GetBookmark();
  }
  ~PlaceKept() {
    if (place_.empty()) return;
    try {
      table_.GotoBookmark(place_);
      table_.FreeBookmark(place_);
    } catch (...) {
      // Already leaving by an error, which the caller reports.
    }
  }
  PlaceKept(const PlaceKept&) = delete;
  PlaceKept& operator=(const PlaceKept&) = delete;

 private:
  TTzDbf& table_;
  TBookmark place_;
};

}  // namespace

void TfrmMainForm::CreatePrintCommands() {
  pmOrganizations->addSeparator();
  LabelsOrganizations1 = pmOrganizations->addAction(QText(3241));
  LabelsOrganizations1->setObjectName("LabelsOrganizations");
  pmPrivatepersons->addSeparator();
  LabelsPrivatepersons1 = pmPrivatepersons->addAction(QText(3241));
  LabelsPrivatepersons1->setObjectName("LabelsPrivatepersons");
  btnEnvelope->setText(QText(3240));
  connect(btnEnvelope, &QPushButton::clicked, this, &TfrmMainForm::btnEnvelopeClick);
  for (QAction* labels : {LabelsOrganizations1, LabelsPrivatepersons1}) {
    connect(labels, &QAction::triggered, this, &TfrmMainForm::LabelsClick);
  }
  // A list with a record to print; the menu shows that list's page.
  connect(pmOrganizations, &QMenu::aboutToShow, this, [this] {
    Guarded([this] {
      LabelsOrganizations1->setEnabled(hooks_.ShowLabels && RecordThere(Organizations(), "o_id"));
    });
  });
  connect(pmPrivatepersons, &QMenu::aboutToShow, this, [this] {
    Guarded([this] {
      LabelsPrivatepersons1->setEnabled(hooks_.ShowLabels &&
                                        RecordThere(PrivatePersons(), "pp_id"));
    });
  });
}

void TfrmMainForm::btnEnvelopeClick() {
  if (!hooks_.ShowEnvelope || !CurrentPageHasRecord()) return;
  // The block as Select types it: the preview's text and the parts its KIX
  // code is made of.
  hooks_.ShowEnvelope(*this, print::MakePrintBlock(output::AddressExample{PreviewText(), composed_},
                                            addin_.Settings().UseKixCode));
}

void TfrmMainForm::LabelsClick() {
  if (!hooks_.ShowLabels) return;
  LabelAddresses addresses;
  Guarded([&] { addresses.listCount = ListCount(); });
  if (CurrentPageHasRecord()) {
    addresses.current = print::MakePrintBlock(output::AddressExample{PreviewText(), composed_},
                                              addin_.Settings().UseKixCode);
  }
  addresses.readList = [this](const ReadProgress& progress) {
    std::optional<std::vector<print::PrintBlock>> blocks;
    Guarded([&] { blocks = ListAddresses(progress); });
    return blocks;
  };
  hooks_.ShowLabels(*this, addresses);
}

int TfrmMainForm::ListCount() {
  TTzDbf& list = ActivePage() == 0 ? Organizations() : PrivatePersons();
  if (list.IsEmpty()) return 0;
  MainFormModel::QuietWalk quiet(*model_);
  ControlsOff off(list);
  const int count = list.GetFilteredCount();
  off.On();
  return count;
}

std::optional<std::vector<print::PrintBlock>> TfrmMainForm::ListAddresses(
    const ReadProgress& progress) {
  const bool organizationsPage = ActivePage() == 0;
  const auto page =
      organizationsPage ? output::AddressPage::Organizations : output::AddressPage::PrivatePersons;
  TTzDbf& list = organizationsPage ? Organizations() : PrivatePersons();
  TTzDbf& contacts = Contacts();
  static const SettingsFiles kNoFiles{};
  const output::ComposerContext composer{
      addin_.Settings(), addin_.Files() ? *addin_.Files() : kNoFiles, addin_.Language()};
  output::AddressChoices choices;
  choices.placement = static_cast<output::ContactPlacement>(placement_);
  choices.style = static_cast<output::WritingStyle>(writingStyle_);

  const int total = ListCount();
  std::vector<print::PrintBlock> blocks;
  blocks.reserve(static_cast<size_t>(total));
  {
    // The walk runs no data-change cascade; both lists end where they were.
    MainFormModel::QuietWalk quiet(*model_);
    ControlsOff listOff(list);
    ControlsOff contactsOff(contacts);
    const std::string shownOrganization = Field(Organizations(), "o_id");
    PlaceKept contactPlace(contacts);
    PlaceKept listPlace(list);
    bool stopped = false;
    for (list.First(); !list.Eof() && !stopped; list.Next()) {
      const data::TableRecord record(list);
      const data::TableRecord contact(contacts);
      bool withContact = false;
      if (organizationsPage) {
        // The organization's default contact, as its contact list starts.
        model_->RestrictContacts(Field(list, "o_id"));
        contacts.First();
        while (!contacts.Eof() && !contacts.GetFieldBool("c_standard")) contacts.Next();
        withContact = !contacts.Eof() && RecordThere(contacts, "c_id");
      }
      const output::CurrentRecords records =
          organizationsPage
              ? output::CurrentRecords{&record, withContact ? &contact : nullptr, nullptr}
              : output::CurrentRecords{nullptr, nullptr, &record};
      // The window's address option where the record has it, else the one
      // the window would fall back to.
      choices.option =
          output::InitializeAddressOptions(records, page, addressOption_, true).option;
      blocks.push_back(print::ComposePrintBlock(records, page, choices, composer,
                                                addin_.Settings().UseKixCode));
      if (progress && !progress(static_cast<int>(blocks.size()), total)) stopped = true;
    }
    if (organizationsPage) model_->RestrictContacts(shownOrganization);
    if (stopped) return std::nullopt;
  }
  return blocks;
}

}  // namespace browser
