// Whole account flows through the real client against the local server: registration, login,
// account data, transfer to a second device and what the first device sees afterwards.

#include "ServerTestFixture.h"

namespace servertest {
namespace {

using Orvessa::OrvessaController;

TEST_F(ServerTest, RegisterThenLoginThenAccountData) {
  const auto registered =
      Run(OrvessaController::UserRegister("USER482910", "English", "1.0.0", "Pixel 8"));
  ASSERT_FALSE(registered->error) << registered->ErrorText();
  const wire::Ptr<Orvessa::UserDto> user = registered->value->userDto;
  ASSERT_TRUE(user && user->generate_id && user->public_id);
  EXPECT_EQ(user->generate_id->size(), 32u);
  EXPECT_EQ(user->name, "USER482910");
  EXPECT_TRUE(registered->value->mstStageDtos && !registered->value->mstStageDtos->empty());

  const auto login = Run(OrvessaController::UserLogin(*user->generate_id, "1.0.0"));
  ASSERT_FALSE(login->error) << login->ErrorText();
  ASSERT_TRUE(login->value->userDto);
  EXPECT_EQ(login->value->userDto->public_id, user->public_id);

  const auto profile =
      Run(OrvessaController::UpdateProfile(*user->generate_id, "Mika", std::nullopt));
  ASSERT_FALSE(profile->error) << profile->ErrorText();
  const auto data = Run(OrvessaController::GetUserData(*user->generate_id));
  ASSERT_FALSE(data->error) << data->ErrorText();
  EXPECT_EQ(data->value->userdata->public_id, user->public_id);
  EXPECT_EQ(data->value->userdata->name, "Mika");
  EXPECT_EQ(data->value->userdata->icon, user->icon);  // a none icon was not sent, so not changed
}

// An account the server does not know is answered as a moved one: a reply without the account
// record, which the title turns into its moved-account notice, and not a failure to retry.
TEST_F(ServerTest, UnknownAccountLoginAnswersWithoutAnAccountRecord) {
  const auto login = Run(OrvessaController::UserLogin("0123456789abcdef0123456789abcdef", "1.0.0"));
  ASSERT_FALSE(login->error) << login->ErrorText();
  EXPECT_FALSE(login->value->userDto);
  EXPECT_FALSE(dialog->IsActive());
  EXPECT_EQ(loopback.server.Requests().size(), 1u);
}

TEST_F(ServerTest, TransferMovesTheAccountAndTheOldDeviceSeesItMoved) {
  const testserver::Account first = NewPlayer();
  const auto issued = Run(OrvessaController::RegisterTakeOver(first.generateId, "correct horse"));
  ASSERT_FALSE(issued->error) << issued->ErrorText();
  const std::string takeoverId = issued->value->takeover_id.value_or("");
  ASSERT_EQ(takeoverId.size(), 12u);

  // A wrong password is answered with a reply that names no account, not with a failure.
  const auto wrong = Run(OrvessaController::GetTakeOver(takeoverId, "battery staple"));
  ASSERT_FALSE(wrong->error) << wrong->ErrorText();
  EXPECT_FALSE(wrong->value->generate_id);
  EXPECT_FALSE(wrong->value->takeover_id);

  const auto moved = Run(OrvessaController::GetTakeOver(takeoverId, "correct horse"));
  ASSERT_FALSE(moved->error) << moved->ErrorText();
  const std::string secondId = moved->value->generate_id.value_or("");
  EXPECT_EQ(moved->value->pulbic_id, first.publicId);
  EXPECT_EQ(moved->value->takeover_id, takeoverId);
  EXPECT_NE(secondId, first.generateId);

  // The first device's next login: a reply without the account record, which is the title's
  // moved-account notice (not a failure).
  const auto oldLogin = Run(OrvessaController::UserLogin(first.generateId, "1.0.0"));
  ASSERT_FALSE(oldLogin->error) << oldLogin->ErrorText();
  EXPECT_FALSE(oldLogin->value->userDto);
  EXPECT_FALSE(dialog->IsActive());

  const auto newLogin = Run(OrvessaController::UserLogin(secondId, "1.0.0"));
  ASSERT_FALSE(newLogin->error) << newLogin->ErrorText();
  EXPECT_EQ(newLogin->value->userDto->public_id, first.publicId);
  EXPECT_EQ(newLogin->value->userDto->generate_id, secondId);

  // Other calls with the moved-away credential are refused.
  EXPECT_TRUE(Run(OrvessaController::GetUserData(first.generateId))
                  ->Failed<QV4::Network::WebRequestException>());
}

TEST_F(ServerTest, PasswordChangeAndItsRetry) {
  const testserver::Account player = NewPlayer();
  const auto issued = Run(OrvessaController::RegisterTakeOver(player.generateId, "first-pass"));
  ASSERT_FALSE(issued->error);
  const std::string takeoverId = *issued->value->takeover_id;
  ASSERT_FALSE(
      Run(OrvessaController::ChangePassword(takeoverId, "first-pass", "second-pass", false))
          ->error);
  // The same request again as the error dialog's retry sends it: already applied, still a success.
  const auto retried =
      Run(OrvessaController::ChangePassword(takeoverId, "first-pass", "second-pass", true));
  ASSERT_FALSE(retried->error) << retried->ErrorText();
  EXPECT_EQ(retried->value->takeover_id, takeoverId);
  const auto stale =
      Run(OrvessaController::ChangePassword(takeoverId, "first-pass", "third-pass", false));
  ASSERT_FALSE(stale->error) << stale->ErrorText();
  EXPECT_FALSE(stale->value->takeover_id);
  EXPECT_FALSE(Run(OrvessaController::GetTakeOver(takeoverId, "second-pass"))->error);
}

// A deletion whose reply was lost is retried; the retry succeeds again and deletes nothing more.
TEST_F(ServerTest, DeletedAccountIsGoneAndADeletionRepeatsWithoutHarm) {
  const testserver::Account player = NewPlayer();
  const testserver::Account other = NewPlayer();
  ASSERT_FALSE(Run(OrvessaController::DeleteAccount(player.generateId))->error);
  ASSERT_FALSE(Run(OrvessaController::DeleteAccount(player.generateId))->error);
  const auto login = Run(OrvessaController::UserLogin(player.generateId, "1.0.0"));
  ASSERT_FALSE(login->error) << login->ErrorText();
  EXPECT_FALSE(login->value->userDto);
  EXPECT_TRUE(Run(OrvessaController::GetUserData(player.generateId))->Failed<std::exception>());
  EXPECT_TRUE(loopback.server.Accounts().Find(other.generateId));
}

}  // namespace
}  // namespace servertest
