#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

#include <algorithm>

#include "FrameFixture.h"
#include "platform/qt/IniSettingsStore.h"
#include "support/RadicaleServer.h"
#include "support/Records.h"
#include "support/SeededDocument.h"
#include "support/ShellRun.h"
#include "sync/SyncState.h"
#include "sync/ui/AccountDialog.h"
#include "sync/ui/SyncController.h"
#include "sync/ui/SyncPasswords.h"
#include "sync/ui/SyncResultsDialog.h"

// The window against a real server, with a second client writing to the same account as a
// phone would.

namespace {

constexpr const char* kPassword = "s3cret-Pa55";
// The request a sync is cancelled at: after the address book's listing, amid its writes.
constexpr int kCancelAt = 7;

std::string card(const std::string& uid, const std::string& last, const std::string& phone) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + uid + "\r\nN:" + last + ";Grace;;;\r\nFN:Grace " +
           last + "\r\nTEL;TYPE=WORK:" + phone + "\r\nEND:VCARD\r\n";
}

class SyncWindowTest : public FrameFixture {
protected:
    void SetUp() override {
        setenv("XDG_STATE_HOME", dir.file("state").c_str(), 1);
        setenv("SYNC_PHONE_PASSWORD", kPassword, 1);
        writeBytes(dir.file("users"), "alice:" + std::string(kPassword) + "\n");
        ASSERT_TRUE(saveSeededDocument(clock, doc));
        server = std::make_unique<RadicaleServer>(dir.file("server"), dir.file("users"));
        start({doc});
        frame->show();
        controller = new SyncController(*workspace, *frame, prompts, accounts, clock);
        // Without a keyring the password is asked; the test answers it.
        controller->setPasswordPrompt([this](const QString&) {
            ++passwordsAsked;
            return std::optional<std::string>(kPassword);
        });
        phone("mkaddressbook /alice/contacts/ Contacts");
    }
    void TearDown() override {
        qputenv("XDG_STATE_HOME", stateHome);  // the run's own, kept apart from the user's
        unsetenv("SYNC_PHONE_PASSWORD");
    }

    std::string phone(const std::string& args) {
        return runShell("/usr/bin/python3 " QUILLMATE_SYNC_PHONE " " + server->url() + " " + args +
                        " 2>&1")
            .output;
    }
    void put(const std::string& name, const std::string& text) {
        writeBytes(dir.file(name), text);
        phone("put /alice/contacts/" + name + " " + dir.file(name));
    }
    size_t onPhone() {
        const std::string list = phone("list /alice/contacts/");
        return static_cast<size_t>(std::count(list.begin(), list.end(), '\n'));
    }
    // Synchronizes as File > Synchronize does and waits for the outcome.
    void synchronize(const char* picture = nullptr) {
        QSignalSpy ended(controller, &SyncController::finished);
        frame->runCommand(cmd::kSynchronize);
        ASSERT_TRUE(controller->running());
        if (picture != nullptr) screenshot(*frame, picture);
        ASSERT_TRUE(ended.wait(60000));
        QCoreApplication::processEvents();
    }
    std::string status() const { return controller->statusText().toStdString(); }
    QStringList listedNames() const {
        return columnTexts(organizer->phoneBookPanel()->personList()->model());
    }
    // Sets the document's account up as the dialog would have: alice on the test's server.
    SyncAccount configure(bool afterSave = false) {
        SyncAccount account;
        account.url = server->url();
        account.user = "alice";
        account.afterSave = afterSave;
        writeSyncAccount(accounts, doc, account);
        return account;
    }

    const QByteArray stateHome = qgetenv("XDG_STATE_HOME");
    std::string doc = dir.file("home.pgr");
    IniSettingsStore accounts{QString::fromStdString(dir.file("Quillmate.conf"))};
    std::unique_ptr<RadicaleServer> server;
    SyncController* controller = nullptr;
    int passwordsAsked = 0;
};

TEST_F(SyncWindowTest, SetsUpTheAccountSynchronizesAndUndoesWithoutDeletingOnTheServer) {
    put("grace.vcf", card("grace", "Hopper", "555-0100"));
    whenOpen<AccountDialog>([this](AccountDialog& dialog) {
        const QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        dialog.findChild<QLineEdit*>("url")->setText("https://alice:s3cret@dav.example.org/");
        EXPECT_FALSE(ok->isEnabled()) << "a password in the address would be stored in clear";
        dialog.findChild<QLineEdit*>("url")->setText(QString::fromStdString(server->url()));
        EXPECT_TRUE(ok->isEnabled());
        dialog.findChild<QLineEdit*>("user")->setText("alice");
        dialog.findChild<QLineEdit*>("password")->setText(kPassword);
        dialog.testConnection();
        auto* books = dialog.findChild<QComboBox*>("addressBook");
        EXPECT_GE(books->findText("Contacts"), 0);
        books->setCurrentIndex(books->findText("Contacts"));
        screenshot(dialog, "sync-accounts");
        dialog.accept();
    });
    frame->runCommand(cmd::kSyncAccounts);
    EXPECT_EQ(readSyncAccount(accounts, doc).user, "alice");

    synchronize("sync-in-progress");
    EXPECT_EQ(passwordsAsked, 0) << "the password typed in the dialog lasts the session";
    EXPECT_EQ(status(), "Synchronized: 0 up, 1 down");
    EXPECT_TRUE(listedNames().join('|').contains("Grace")) << listedNames().join('|').toStdString();
    EXPECT_EQ(workspace->history().undoName(), "Synchronize");

    // Undone and saved: the next sync brings the contact down again, and it stays there.
    frame->runCommand(cmd::kUndo);
    EXPECT_TRUE(listedNames().isEmpty());
    frame->runCommand(cmd::kSave);
    synchronize();
    EXPECT_EQ(status(), "Synchronized: 0 up, 1 down");
    EXPECT_EQ(onPhone(), 1u);
    ASSERT_EQ(workspace->document().persons().size(), 1u);
    frame->runCommand(cmd::kSave);

    // Both sides change the work phone: the server's is kept and the list names both values;
    // "Keep Mine" puts ours back, and the next sync sends it. No second contact anywhere.
    Person grace = workspace->document().persons().begin()->second;
    grace.setWkPhone("555-0199");
    workspace->runStep(UndoStep::EditPerson,
                       [&](PimDocument& document) { document.replace(grace); });
    put("grace.vcf", card("grace", "Hopper", "555-0142"));
    synchronize();
    EXPECT_NE(status().find("(1 item to look at)"), std::string::npos) << status();
    whenOpen<SyncResultsDialog>([](SyncResultsDialog& dialog) {
        auto* items = dialog.findChild<QListWidget*>("syncItems");
        ASSERT_EQ(items->count(), 1);
        EXPECT_EQ(items->item(0)->text().toStdString(),
                  "Conflict: person \"Hopper, Grace\": work phone here \"555-0199\", on the "
                  "server \"555-0142\"; the server's kept");
        screenshot(dialog, "sync-conflicts");
        items->setCurrentRow(0);
        dialog.findChild<QPushButton*>("keepMine")->click();
    });
    controller->showResults();
    ASSERT_EQ(workspace->document().persons().size(), 1u);
    EXPECT_EQ(workspace->document().persons().begin()->second.WkPhone(), "555-0199");
    synchronize();
    EXPECT_EQ(onPhone(), 1u);
    EXPECT_NE(phone("get /alice/contacts/grace.vcf").find("555-0199"), std::string::npos);

    frame->runCommand(cmd::kSave);
    for (const std::string& file : {doc, dir.file("Quillmate.conf")})
        EXPECT_EQ(fileBytes(file).find(kPassword), std::string::npos) << file;
}

TEST_F(SyncWindowTest, CancelledHalfWayLosesNothingAndTheNextSyncFinishes) {
    configure();
    for (const char* last : {"Ames", "Baker", "Cole"})
        put(std::string(last) + ".vcf", card(last, last, "555-0100"));
    for (const char* first : {"Dan", "Eve", "Fay"})
        add(listedPerson(first));
    controller->cancelAt(kCancelAt);
    synchronize();
    EXPECT_TRUE(status().starts_with("Synchronization cancelled")) << status();
    EXPECT_LT(onPhone(), 6u) << "cut short before every person went up";
    EXPECT_GE(workspace->document().persons().size(), 3u);
    EXPECT_EQ(passwordsAsked, 1) << "asked once, for the session";

    synchronize();
    EXPECT_TRUE(status().starts_with("Synchronized")) << status();
    EXPECT_EQ(workspace->document().persons().size(), 6u);
    EXPECT_EQ(onPhone(), 6u);
    EXPECT_EQ(passwordsAsked, 1);
}

TEST_F(SyncWindowTest, SyncsAfterASaveThatWroteTheFile) {
    configure(true);
    synchronize();  // an automatic sync asks for no password: this one does, for the session
    // A save followed by another change before it could start (as when the save was asked
    // for on the way to another document) starts none.
    add(listedPerson("Eve"));
    frame->runCommand(cmd::kSave);
    add(listedPerson("Fay"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(controller->running());
    add(listedPerson("Dan"));
    QSignalSpy ended(controller, &SyncController::finished);
    frame->runCommand(cmd::kSave);
    EXPECT_FALSE(workspace->document().isModified());
    EXPECT_NE(fileBytes(doc).find("Dan"), std::string::npos) << "the save itself wrote the file";
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_EQ(status(), "Synchronized: 3 up, 0 down");
    EXPECT_EQ(onPhone(), 3u);
}

TEST_F(SyncWindowTest, RefusesToChangeARecordOfACollectionTheAccountMayOnlyRead) {
    Person grace = listedPerson("Hopper, Grace");
    const int32_t id = add(grace);
    frame->runCommand(cmd::kSave);
    SyncAccount account = configure();
    // As the last sync with that account left it: the address book holding her may only be
    // read.
    SyncState state;
    state.account = account.url;
    CollectionState& book = state.collections["addressbook"];
    book.url = server->url() + "/alice/contacts/";
    book.readOnly = true;
    book.items["/alice/contacts/grace.vcf"] = {
        "\"1\"", "grace", false, {{RecordKind::Person, id, SyncRecord(grace)}}};
    ASSERT_TRUE(saveSyncState(syncStatePath(doc), state));

    QTreeView* list = organizer->phoneBookPanel()->personList();
    clickRow(list, 0);
    list->setFocus();
    QCoreApplication::processEvents();
    for (const int command : {cmd::kPersonDelete, cmd::kPersonEdit}) {
        prompts.messages.clear();
        // An editor opened after all is closed again, so that the test fails rather than waits.
        QTimer closer;
        closer.setSingleShot(true);
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* editor = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "the editor opened";
                editor->close();
            }
        });
        closer.start(0);
        frame->runCommand(command);
        ASSERT_EQ(prompts.messages.size(), 1u) << command;
        EXPECT_NE(prompts.messages[0].text.find("may only read"), std::string::npos)
            << prompts.messages[0].text;
    }
    ASSERT_EQ(workspace->document().persons().size(), 1u);
    EXPECT_FALSE(workspace->document().isModified());
    // Marks made with an account say nothing once it is gone or moved to another server, and
    // still hold where it only moved to another port.
    for (const auto& [address, refused] :
         {std::pair<std::string, bool>{"http://127.0.0.1:9/", true},
          {"", false},
          {"http://192.0.2.1/", false}}) {
        account.url = address;
        writeSyncAccount(accounts, doc, account);
        EXPECT_EQ(workspace->door().refusal(RecordKind::Person, id).empty(), !refused) << address;
    }
}

TEST_F(SyncWindowTest, SaveAsTakesTheAccountAlongAndBringsInASyncRunningMeanwhile) {
    configure();
    put("grace.vcf", card("grace", "Hopper", "555-0100"));
    synchronize();
    frame->runCommand(cmd::kSave);
    put("ada.vcf", card("ada", "Lovelace", "555-0101"));

    const std::string moved = dir.file("moved.pgr");
    QSignalSpy ended(controller, &SyncController::finished);
    frame->runCommand(cmd::kSynchronize);
    ASSERT_TRUE(controller->running());
    prompts.paths.push_back(moved);
    frame->runCommand(cmd::kSaveAs);
    ASSERT_EQ(workspace->document().path(), moved);
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_EQ(status(), "Synchronized: 0 up, 1 down");
    EXPECT_TRUE(listedNames().join('|').contains("Lovelace"))
        << listedNames().join('|').toStdString();
    EXPECT_EQ(std::pair(readSyncAccount(accounts, moved).url,
                        readSyncAccount(accounts, doc).configured()),
              std::pair(server->url(), false));

    // What both syncs saw goes on under the new name: nothing comes down twice.
    frame->runCommand(cmd::kSave);
    synchronize();
    EXPECT_EQ(status(), "Synchronized: 0 up, 0 down");
}

// A keyring that holds no password for the account: sending none would only be refused.
TEST(SyncPasswordsTest, AKeyringWithoutTheEntryAsksForThePassword) {
    ScriptedPrompts prompts;
    SyncPasswords passwords(prompts);
    passwords.setKeyringReader(
        [](const std::string&, std::string&, std::string&) { return keyring::Found::No; });
    int asked = 0;
    passwords.setPrompt([&](const QString&) {
        ++asked;
        return std::optional<std::string>("typed");
    });
    SyncAccount account;
    account.url = "https://dav.example.org/";
    account.user = "alice";
    std::string password;
    EXPECT_FALSE(passwords.find(account, true, password)) << "an automatic sync asks nobody";
    EXPECT_TRUE(passwords.find(account, false, password));
    EXPECT_EQ(std::pair(password, asked), std::pair(std::string("typed"), 1));
}

}  // namespace
