#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "records/DocumentDoor.h"
#include "support/ProcessGuards.h"
#include "support/ScratchDir.h"
#include "sync/SyncHarness.h"
#include "sync/SyncSession.h"
#include "sync/SyncState.h"
#include "textio/GroupFiling.h"

namespace {

TEST(SyncStateTest, ReadsBackWhatItWroteAndTakesABrokenFileForNone) {
    ScratchDir dir;
    const std::string path = dir.file("deep/er/home.state");
    SyncState state;
    state.foundFor = "http://127.0.0.1:1/\n\nwork";
    state.account = "http://127.0.0.1:1/";
    CollectionState& cards = state.collections["addressbook"];
    cards.url = "http://127.0.0.1:1/alice/contacts/";
    cards.token = "http://radicale.org/ns/sync/1%2";
    cards.readOnly = true;
    Person ada;
    ada.setFName("Ada\tAugusta");
    ada.setNotes("line one\r\nline two 100% = all");
    const SyncRecord base(ada, {"Family", "Work"});
    const SyncedItem& item = cards.items["/alice/contacts/a b.vcf"] =
        SyncedItem{"\"e1\"", "ada", false, {{RecordKind::Person, 7, base}}};
    ASSERT_TRUE(saveSyncState(path, state));

    SyncState read;
    std::string warning;
    ASSERT_TRUE(loadSyncState(path, read, warning));
    EXPECT_EQ(warning, "");
    const CollectionState& back = read.collections.at("addressbook");
    const SyncedItem& again = back.items.at("/alice/contacts/a b.vcf");
    EXPECT_EQ(std::tuple(read.foundFor, read.account, back.url, back.token, back.readOnly,
                         again.etag, again.uid),
              std::tuple(state.foundFor, state.account, cards.url, cards.token, true, item.etag,
                         item.uid));
    ASSERT_EQ(again.records.size(), 1u);
    EXPECT_EQ(std::pair(again.records[0].id, fieldTexts(again.records[0].base)),
              std::pair(7, fieldTexts(base)));

    // A state cut short or from elsewhere costs a full compare, said once; none says nothing.
    const std::pair<const char*, const char*> broken[] = {
        {"another file", "[general]\n"},
        {"a field without its name",
         "quillmate-sync-state 2\nC\taddressbook\tu\t\nI\th\te\tu\t0\nR\tP\t7\tAda\n"},
        {"a record with too few fields",
         "quillmate-sync-state 1\nC\taddressbook\tu\t\nI\th\te\tu\t0\nR\tP\t7\tAda\n"},
        {"a record of no kind",
         "quillmate-sync-state 1\nC\taddressbook\tu\t\nI\th\te\tu\t0\nR\tX\t7\n"},
        {"no file", nullptr},
    };
    for (const auto& [label, text] : broken) {
        if (text) writeBytes(path, text);
        warning.clear();
        ASSERT_TRUE(loadSyncState(text ? path : dir.file("none"), read, warning)) << label;
        EXPECT_TRUE(read.collections.empty()) << label;
        EXPECT_EQ(warning,
                  text ? path + ": the sync state cannot be read; every item is compared anew" : "")
            << label;
    }
}

// The state copies every synced record: the user's alone, also where an earlier version
// left the folder and file readable by others.
TEST(SyncStateTest, TheStateAndItsFolderAreTheUsersAlone) {
    ScratchDir dir;
    const std::string made = dir.file("made/sync/home.state");
    const std::string wide = dir.file("wide/sync/home.state");
    std::filesystem::create_directories(dir.file("wide/sync"));
    writeBytes(wide, "quillmate-sync-state 2\n");
    ASSERT_EQ(chmod(dir.file("wide/sync").c_str(), 0755) | chmod(wide.c_str(), 0644), 0);
    const auto mode = [](const std::filesystem::path& path) {
        struct stat st {};
        return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    };
    for (const std::string& path : {made, wide}) {
        ASSERT_TRUE(saveSyncState(path, SyncState())) << path;
        EXPECT_EQ(std::pair(mode(std::filesystem::path(path).parent_path()), mode(path)),
                  std::pair(0700u, 0600u))
            << path;
    }
}

// An edit asks whether its record may be changed, which reads the state: a broken one is
// still told at the first sync.
TEST(SyncStateTest, ABrokenStateIsToldAtTheFirstSyncAlsoWhenAnEditReadItFirst) {
    ScratchDir dir;
    const EnvGuard stateHome("XDG_STATE_HOME", dir.path().c_str());
    const FixedClock clock(LocalTime{2026, 12, 6, 10, 0, 0, 0});
    PimDocument document(clock);
    document.setPath(dir.file("home.pgr"));
    UndoHistory history(document);
    DocumentDoor door(document, &history);
    SyncSession session(door, history);
    session.askAccountAddress([] { return std::string("http://127.0.0.1:1/"); });
    const std::string state = syncStatePath(document.path());
    std::filesystem::create_directories(std::filesystem::path(state).parent_path());
    writeBytes(state, "[general]\n");
    EXPECT_EQ(door.refusal(RecordKind::Person, 1), "");
    SyncJob job;
    std::string warning;
    ASSERT_TRUE(session.prepare(SyncRequest{}, job, warning));
    EXPECT_NE(warning.find("cannot be read"), std::string::npos) << warning;
}

// Two syncs of one document at once, from the window and the command line say, would bring
// the same new items down twice: the second is refused until the first is brought in. A dry
// run takes no turn. Neither does an address with a password in it, which is refused.
TEST(SyncStateTest, OneSyncOfADocumentAtATime) {
    ScratchDir dir;
    const EnvGuard stateHome("XDG_STATE_HOME", dir.path().c_str());
    const FixedClock clock(LocalTime{2026, 12, 6, 10, 0, 0, 0});
    struct Open {
        PimDocument document;
        UndoHistory history{document};
        DocumentDoor door{document, &history};
        SyncSession session{door, history};
        explicit Open(const Clock& clock, const std::string& path) : document(clock) {
            document.setPath(path);
        }
        Status prepare(bool dryRun, std::string url = "http://127.0.0.1:1/") {
            SyncRequest request;
            request.url = std::move(url);
            request.dryRun = dryRun;
            std::string warning;
            return session.prepare(request, job, warning);
        }
        SyncJob job;
    };
    Open first(clock, dir.file("home.pgr")), second(clock, dir.file("home.pgr"));
    // An address with a password in it (hand-typed into the settings) is refused first,
    // without the password in the message.
    const Status secret = first.prepare(false, "http://ada:s3cret@127.0.0.1:1/");
    EXPECT_EQ(secret.message().find("s3cret"), std::string::npos) << secret.message();
    EXPECT_EQ(secret.kind(), FailureKind::Usage);
    ASSERT_TRUE(first.prepare(false));
    EXPECT_EQ(second.prepare(false).kind(), FailureKind::Busy);
    EXPECT_TRUE(second.prepare(true));
    (void)first.session.finish(first.job);
    EXPECT_TRUE(second.prepare(false));
}

// The state the last release wrote lists each record's fields by position, in three
// lengths over the years; each reads as the records it describes, so that the first sync
// after an update finds nothing changed on either side.
TEST(SyncStateTest, AStateOfTheFirstFormFindsNothingChanged) {
    const TzGuard zone("Europe/Berlin");
    struct Row {
        const char* label;
        std::function<void(SyncHarness&)> make;
        const char* fields;  // as the first form lists them, tab-separated
    };
    const Row rows[] = {
        {"a person with days and groups",
         [](SyncHarness& h) {
             Person ada;
             ada.setFName("Ada");
             ada.setLName("Lovelace");
             ada.setWkPhone("555-0100");
             ada.setNotes("two\r\nlines");
             ada.Birthday = *MonthDay::parse("--12-10");
             GroupFiling filing(h.document);
             ada.PhGroups = filing.groupsOf({"Family", "Work"});
             h.document.addAll(std::move(filing.added));
             h.document.add(ada);
         },
         "Ada\tLovelace\t\t\t\t\t\t\t\t\t555-0100\t\t\t\t\t\t\ttwo%0D%0Alines\tFamily,Work\t"
         "--12-10\t"},
        {"a person from before the days", [](SyncHarness& h) { h.addPerson("Byron"); },
         "\tByron\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"},
        {"an appointment with an alarm",
         [](SyncHarness& h) {
             Appointment a = appointmentAt("Yoga", DateTime::fromFields(2026, 12, 8, 10, 0),
                                           DateTime::fromFields(2026, 12, 8, 11, 0));
             a.Alarm = true;
             a.AlarmTime = DateTime::fromFields(2026, 12, 8, 9, 45);
             h.document.add(a);
             h.codec = &h.calendar;
         },
         "Yoga\t2026-12-08 10:00:00\t2026-12-08 11:00:00\t-900\t"},
        {"an appointment from before the series",
         [](SyncHarness& h) {
             h.document.add(appointmentAt("Tea", DateTime::fromFields(2026, 12, 9, 16, 0),
                                          DateTime::fromFields(2026, 12, 9, 17, 0)));
             h.codec = &h.calendar;
         },
         "Tea\t2026-12-09 16:00:00\t2026-12-09 17:00:00\t"},
        {"a task",
         [](SyncHarness& h) {
             h.document.add(taskDue("Post cards", DateTime::fromFields(2026, 12, 20), Task::Low));
             h.codec = &h.calendar;
         },
         "Post cards\t2\t2026-12-20 00:00:00\t"},
    };
    for (const Row& row : rows) {
        SyncHarness h;
        row.make(h);
        ASSERT_TRUE(h.sync()) << row.label;
        ASSERT_EQ(h.state.items.size(), 1u) << row.label;
        const auto [href, item] = *h.state.items.begin();
        const SyncedRecord& record = item.records.at(0);
        ScratchDir dir;
        writeBytes(dir.file("old.state"),
                   "quillmate-sync-state 1\nC\tbook\t" + h.state.url + "\t\nI\t" + href + "\t" +
                       item.etag + "\t" + item.uid + "\t0\nR\t" + kindLetter(record.kind) + "\t" +
                       std::to_string(record.id) + "\t" + row.fields + "\n");
        SyncState read;
        std::string warning;
        ASSERT_TRUE(loadSyncState(dir.file("old.state"), read, warning)) << row.label;
        ASSERT_EQ(warning, "") << row.label;
        h.state = read.collections.at("book");
        ASSERT_TRUE(h.sync()) << row.label;
        EXPECT_FALSE(h.report.movedAny()) << row.label;
        EXPECT_TRUE(h.report.conflicts.empty() && h.report.notes.empty()) << row.label;
        EXPECT_EQ(h.server.items.at(href).etag, item.etag) << row.label << ": written again";
    }
}

}  // namespace
