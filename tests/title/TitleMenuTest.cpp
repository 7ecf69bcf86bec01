/*
 * Opens the title's menu from its button, looks for three account entries in it, then taps the
 * take-over entry and expects its dialog to come up without a single request having reached the
 * server.
 */
#include "tests/title/TitleFixture.h"
#include "title/account/DataTransferExecuteDialog.h"

namespace titletest {
namespace {

TEST_F(TitleTest, TheMenuHoldsTheAccountEntriesWhoseDialogsOpenOverIt) {
  StartTitle();
  auto* menu = m_Headless.GetWorld().Find("Canvas/TitleMenuDialog")->GetComponent<Dialog>();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->IsActive());
  ASSERT_TRUE(Tap("Canvas/SafeArea/MenuButton"));
  ASSERT_TRUE(RunUntil([menu] { return menu->IsOpenEnd(); }));

  const std::string area = DialogPath("TitleMenuDialog", "MenuArea/");
  for (const char* entry : {"TransferSettingButton", "TakeOverButton", "DeleteAccountButton"}) {
    EXPECT_NE(m_Ui.FindUiObject(area + entry), nullptr) << entry;
  }
  ASSERT_TRUE(Tap(area + "TakeOverButton"));
  auto* takeOver =
      m_Headless.GetWorld().FindObjectOfType<Orvessa::Title::DataTransferExecuteDialog>();
  ASSERT_NE(takeOver, nullptr);
  // Waits for the dialog to be active, not fully open, so 10 frames replace the usual limit of
  // 3000.
  EXPECT_TRUE(RunUntil([takeOver] { return takeOver->IsActive(); }, 10));
  EXPECT_TRUE(m_Loopback.server.Requests().empty());
}

}  // namespace
}  // namespace titletest
