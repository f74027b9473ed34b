/*
 * Tries each offer with a purse one unit short, so that a tap can lead to a question and from
 * there to a charge on a fake payment service. Prepare sets the stock and opens the panel,
 * TapTwiceAndAnswer plays the impatient player, and the tests then compare balance, level and
 * number of charges. One fake service serves all rounds of a test, so its list of charges has to
 * be emptied between them.
 */
#include "gameflow/flow_test.h"
#include "progression/panels/pet_ui.h"
#include "progression/panels/pet_ui_item.h"
#include "progression/panels/role_ui.h"
#include "progression/panels/role_upgrade_ui.h"
#include "progression/panels/shoes_ui.h"
#include "shop/payment/pay_records.h"
#include "shop/payment/payment_sdk.h"
#include "support/fake_payment.h"
#include "ui/dialog_ui.h"

namespace tamber {
namespace {

using namespace ItemIDCustom;

/// What the player says to the top-up that a short purse leads to.
enum class Answer { Decline, Cancel, Fail, Pay };

class ShortPurse : public FlowTest {
 protected:
  ShortPurse() {
    // The fake service already exists when this body runs, because member initializers come first.
    Boot();
    PaymentService::current = till;
    SetCount(Coin, 0);
    SetCount(Diamond, 0);
  }

  /// Taps twice, answers the question if one is asked, taps again while the payment is open, and then
  /// answers the payment. Any question that the extra taps left behind gets the same answers.
  void TapTwiceAndAnswer(const std::function<void()>& tap, Answer answer) {
    tap();
    tap();
    // Marked before the question is answered, since confirming is what may open a charge. Pay
    // compares against this mark, so after a decline it finds nothing new and returns.
    size_t charged = till->charges.size();
    Confirm(answer);
    tap();
    Pay(answer, charged);
    while (DialogUI::instance) {
      // A question left behind can open a charge of its own, so each pass needs a fresh mark.
      charged = till->charges.size();
      Confirm(answer);
      Pay(answer, charged);
    }
  }

  static void Confirm(Answer answer) {
    if (DialogUI::instance) {
      answer == Answer::Decline ? DialogUI::instance->OnClose()
                                : DialogUI::instance->OnButtonConfirmClicked();
    }
    engine::StepFrames(2);
  }

  /// Answers a charge made since `charged`.
  void Pay(Answer answer, size_t charged) {
    if (till->charges.size() == charged) return;
    PaymentService::Answer(answer == Answer::Cancel ? PaymentResultCode::PAYMENT_OPERATORE_CANCEL
                           : answer == Answer::Fail ? PaymentResultCode::PAYMENT_FAILED
                                                    : PaymentResultCode::PAYMENT_SUCCESS);
    engine::StepFrames(2);
  }

  std::shared_ptr<FakePaymentService> till = std::make_shared<FakePaymentService>();
};

struct Offer {
  const char* what;
  int item, currency, price;
  /// The level that the item has before; 0 for not owned.
  int level;
  std::function<void()> open, tap;
};

// The starting level selects the price: role 100 costs 1500 coins from level 2 but 60 diamonds
// from level 3, through the same button. RoleUI and RoleUpgradeUI open by item id, while ShoesUI
// and PetUI open by position, so 1 stands for shoes 1501 and 0 for pet 31.
const Offer kOffers[] = {
    {"role for coins", 102, Coin, 8000, 0, [] { RoleUI::Show(102); },
     [] { RoleUI::instance->OnClickBuyBtn(); }},
    {"role for diamonds", 105, Diamond, 150, 0, [] { RoleUI::Show(105); },
     [] { RoleUI::instance->OnClickBuyBtn(); }},
    {"role level for coins", 100, Coin, 1500, 2, [] { RoleUpgradeUI::Show(100); },
     [] { RoleUpgradeUI::instance->OnClickUpgradeBtn(); }},
    {"role level for diamonds or money", 100, Diamond, 60, 3, [] { RoleUpgradeUI::Show(100); },
     [] { RoleUpgradeUI::instance->OnClickUpgradeBtn(); }},
    {"shoes for coins", 1501, Coin, 4000, 0, [] { ShoesUI::Show(1); },
     [] { ShoesUI::instance->OnClickBuyBtn(); }},
    {"shoes for diamonds", 1503, Diamond, 80, 0, [] { ShoesUI::Show(3); },
     [] { ShoesUI::instance->OnClickBuyBtn(); }},
    {"shoes level for coins", 1500, Coin, 1000, 1, [] { ShoesUI::Show(0); },
     [] { ShoesUI::instance->OnClickUpgradeBtn(); }},
    {"pet for coins", 31, Coin, 3000, 0, [] { PetUI::Show(0); },
     [] { PetUI::instance->m_PetUIItemUp->OnClickBuyPetBtn(); }},
};

// Leaves the player one unit short, for example 7999 coins for the role at 8000. The panel opens
// last, when stock, level and balance are in place.
void Prepare(const Offer& offer) {
  ItemManager& items = *ItemManager::instance;
  items.SetItemCount(offer.item, offer.level > 0 ? 1 : 0);
  items.UpgradeItemTo(offer.item, std::max(offer.level, 1));
  items.SetItemCount(offer.currency, offer.price - 1);
  offer.open();
}

// Prepare gives even an unowned item level 1, so ownership has to be asked first to tell "not
// bought" from "bought at level 1".
int LevelOrNone(int item) { return ItemManager::Owns(item) ? ItemManager::LevelOf(item) : 0; }

TEST_F(ShortPurse, ADeclinedCancelledOrFailedTopUpTakesNothingAndGrantsNothing) {
  for (const Offer& offer : kOffers) {
    for (const Answer answer : {Answer::Decline, Answer::Cancel, Answer::Fail}) {
      SCOPED_TRACE(testing::Message() << offer.what << ", answer " << static_cast<int>(answer));
      Prepare(offer);
      TapTwiceAndAnswer(offer.tap, answer);
      EXPECT_EQ(Count(offer.currency), offer.price - 1);
      EXPECT_EQ(LevelOrNone(offer.item), offer.level);
      // A question that a second tap queued may be answered as a new attempt once the first has failed.
      if (answer == Answer::Decline) {
        EXPECT_TRUE(till->charges.empty());
      }
      // Cancelled and failed attempts leave their charges in the list, which would spoil the next
      // offer's check that a decline charges nothing.
      till->charges.clear();
    }
  }
}

TEST_F(ShortPurse, APaidTopUpIsChargedOnceAndGrantsOneStep) {
  for (const Offer& offer : kOffers) {
    SCOPED_TRACE(offer.what);
    Prepare(offer);
    TapTwiceAndAnswer(offer.tap, Answer::Pay);
    // An unowned item ends at level 1 and role 100 goes from 2 to 3; a second grant from the extra
    // taps would show as one level more.
    EXPECT_EQ(LevelOrNone(offer.item), std::max(offer.level + 1, 1));
    // Counts the charges and empties the list for the next offer in one go.
    EXPECT_EQ(std::exchange(till->charges, {}).size(), 1u);
    EXPECT_EQ(Count(offer.item), 1);
  }
}

}  // namespace
}  // namespace tamber
