/*
 * Checks two rules about the clips folder: ChooseListHome picks where this user's list lives from
 * a few facts, and OpenToOthers tells whether the SIDs allowed into a folder include someone else.
 * Both take the user's SID as their last argument and judge relative to it. No real folder is
 * touched, since the tables supply facts and SIDs as plain values.
 */
#include "storage/ListHomeRules.h"

#include <gtest/gtest.h>

using storage::ClipsFolderFacts;
using storage::FolderPresence;
using storage::ListHomeChoice;

namespace {

// This SID and the next differ in the last number alone, so a comparison must take in the whole
// string to tell the two accounts apart.
constexpr char kUser[] = "S-1-5-21-1-2-3-1001";
constexpr char kOtherUser[] = "S-1-5-21-1-2-3-1002";
constexpr char kEveryone[] = "S-1-1-0";
constexpr char kUsers[] = "S-1-5-32-545";
constexpr char kAuthenticatedUsers[] = "S-1-5-11";

} // namespace

TEST(ListHomeRules, TheClipsFolderIsUsedOnlyWhenItIsThisUsers) {
    struct Case {
        const char* what;
        // In order: presence, the folder owner's SID, whether it is open to others, and the list
        // owner's SID, which is empty when there is no list.
        ClipsFolderFacts facts;
        // With an administrators' folder the list's owner decides: this user's list gives Use even
        // though the folder is open, where the user's own open folder gives MakePrivate.
        ListHomeChoice choice;
    } cases[] = {
        {"missing", {FolderPresence::Missing, "", false, ""}, ListHomeChoice::CreatePrivate},
        // A second user cannot read a private folder, not even its owner.
        {"closed", {FolderPresence::NoAccess, "", false, ""}, ListHomeChoice::OwnFolder},
        {"own, private", {FolderPresence::Present, kUser, false, kUser}, ListHomeChoice::Use},
        {"own, no list yet", {FolderPresence::Present, kUser, false, ""}, ListHomeChoice::Use},
        {"own, open", {FolderPresence::Present, kUser, true, kUser}, ListHomeChoice::MakePrivate},
        {"another user's",
         {FolderPresence::Present, kOtherUser, false, kOtherUser},
         ListHomeChoice::OwnFolder},
        // Another user's folder left open is still not this user's to change.
        {"another user's, open",
         {FolderPresence::Present, kOtherUser, true, kUser},
         ListHomeChoice::OwnFolder},
        {"an administrator's with this user's list",
         {FolderPresence::Present, storage::kAdministratorsSid, true, kUser},
         ListHomeChoice::Use},
        {"an administrator's with another user's list",
         {FolderPresence::Present, storage::kAdministratorsSid, false, kOtherUser},
         ListHomeChoice::OwnFolder},
        {"an administrator's without a list",
         {FolderPresence::Present, storage::kAdministratorsSid, false, ""},
         ListHomeChoice::OwnFolder},
    };
    for (const auto& c : cases)
        EXPECT_EQ(storage::ChooseListHome(c.facts, kUser), c.choice) << c.what;
}

TEST(ListHomeRules, AFolderIsOpenWhenAnyoneElseIsLetIn) {
    const std::string user = kUser;
    struct Case {
        std::vector<std::string> allowed;
        // The user, system, administrators and creator-owner SIDs do not count as others. One
        // further SID, group or single account, is enough for true, and an empty list gives false.
        bool open;
    } cases[] = {
        {{user, storage::kSystemSid, storage::kAdministratorsSid}, false},
        {{storage::kCreatorOwnerSid, user}, false},
        {{}, false},
        {{user, kEveryone}, true},
        {{user, kUsers}, true},
        {{user, kAuthenticatedUsers}, true},
        {{user, kOtherUser}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(storage::OpenToOthers(c.allowed, kUser), c.open)
            << ::testing::PrintToString(c.allowed);
}
