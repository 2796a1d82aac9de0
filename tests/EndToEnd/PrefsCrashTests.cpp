// A player's progress must survive the process being killed right after the frame that earned it.
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Prefs/Prefs.h"
#include "Engine/Prefs/PrefsStore.h"
#include "Engine/Prefs/SqlitePrefs.h"
#include "Engine/Render/PixelImage.h"
#include "Support/HeadlessGame.h"
#include "Support/SpireProcess.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;

namespace
{
// Earns something every frame, the way gameplay code does: straight into the store.
class Earner : public Component
{
  public:
    // Overwrites coins and last in each frame and adds a key of its own for that frame. After
    // frame 7 the store holds coins 70 and f1 to f7, so a reader can tell both how far the run got
    // and whether a frame in between was lost.
    void Update() override
    {
        int frame = Time::FrameCount();
        Prefs::SetInt("coins", frame * 10);
        Prefs::SetString("last", "frame " + std::to_string(frame));
        Prefs::SetFloat("f" + std::to_string(frame), static_cast<float>(frame) * 0.5f);
    }
};

// Runs in the forked child and never returns: it plays frames until the parent kills it. The byte
// goes into the pipe only after RunFrame has returned for frame reportAfter, so once the parent
// reads it that frame has fully ended.
[[noreturn]] void RunChild(const std::filesystem::path& dataDir, int reportAfter, int pipeWrite)
{
    ApplicationOptions options;
    options.dataDir = dataDir;
    options.startScene = "Crash";
    Application app(options);
    SceneManager::RegisterScene(
        "Crash", [](Scene& s, const std::string&) { s.CreateGameObject("Earner").AddComponent<Earner>(); });
    app.Boot();
    for (int frame = 1;; ++frame)
    {
        app.RunFrame();
        if (frame == reportAfter)
        {
            char byte = 1;
            // _exit, not exit: the child is a copy of the test process and must not run that
            // process's exit handlers or flush its buffers.
            if (write(pipeWrite, &byte, 1) != 1)
                _exit(3);
        }
    }
}
} // namespace

TEST(PrefsCrash, ValuesOfEveryEndedFrameSurviveSigkill)
{
    // Kills after the very first frame, after a few and after many, each with its own folder and
    // child.
    for (int reportAfter : {1, 7, 40})
    {
        Testing::TempDir dir;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            close(fds[0]);
            RunChild(dir.Path(), reportAfter, fds[1]);
        }
        // The parent has to drop its copy of the write end. Otherwise, if the child died before
        // reporting, read would wait forever instead of returning 0 and failing the assertion.
        close(fds[1]);
        char byte = 0;
        ASSERT_EQ(read(fds[0], &byte, 1), 1);
        kill(pid, SIGKILL); // the child is somewhere in the next frame, or between frames
        int status = 0;
        waitpid(pid, &status, 0);
        close(fds[0]);
        // Confirms that the signal ended the child. One that left through _exit(3) or crashed out
        // of Boot with an exit code would prove nothing about being killed.
        ASSERT_TRUE(WIFSIGNALED(status));

        // Opened only after waitpid, when the child's file locks are gone. The child may have
        // ended more frames before the signal landed, so coins is a lower bound: at least 70 when
        // it reported after frame 7.
        auto store = OpenSqlitePrefs(dir.Path() / "prefs.sqlite");
        // The frame counter started at 1 and Update ran once per frame.
        EXPECT_GE(store->GetInt("coins", -1), reportAfter * 10) << "after frame " << reportAfter;
        // These keys are written once each, so their values are exact however far the child ran
        // on: f7 must be 3.5. The -1 default marks a key that was lost.
        for (int frame = 1; frame <= reportAfter; ++frame)
            EXPECT_FLOAT_EQ(store->GetFloat("f" + std::to_string(frame), -1.0f), frame * 0.5f) << frame;
    }
}

TEST(PrefsCrash, SaveThatCannotBeWrittenIsPlayedFromSaysSoOnScreenAndIsLeftAsItWas)
{
    Testing::TempDir dir;
    const std::filesystem::path file = dir.Path() / "prefs.sqlite";
    {
        auto store = OpenSqlitePrefs(file);
        store->SetInt("level", 4);
        store->SetInt("coins", 250);
    }
    // Another program in the middle of writing it for the whole run.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once but still lets others read, so the game
    // can load the save and not change it. The inserted row is never committed.
    ASSERT_EQ(
        sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO prefs VALUES('other', 'int', 1)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    const std::filesystem::path png = dir.Path() / "locked.png";
    const Testing::SpireRun run =
        Testing::RunSpire("--headless --scene GameplayScene --screenshot " + Testing::Quote(png) +
                          " --at-frame 30 --data-dir " + Testing::Quote(dir.Path()));
    // Undoes the extra row and frees the lock before the file is opened again, which is why
    // exactly two values are expected at the end.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Progress will not be saved this time: the save file is locked by another program. "
                              "Saved progress was loaded."),
              std::string::npos)
        << run.output;
    // The notice's dark red band across the top of the picture.
    PixelImage image;
    std::string error;
    ASSERT_TRUE(PixelImage::ReadFile(png, image, &error)) << error;
    // Samples near both edges and in the middle, so a band that covers only part of the width
    // fails.
    for (int x : {2, image.width / 2, image.width - 3})
    {
        // y counts up from the bottom here, so height - 2 is the second row from the top.
        const PixelImage::Pixel pixel = image.At(x, image.height - 2);
        EXPECT_TRUE(pixel.r > 80 && pixel.r < 140 && pixel.g < 50 && pixel.b < 50)
            << x << ": " << int(pixel.r) << "," << int(pixel.g) << "," << int(pixel.b);
    }

    auto store = OpenSqlitePrefs(file);
    EXPECT_EQ(store->Persistence(), PrefsPersistence::Saved);
    EXPECT_EQ(store->Count(), 2u);
    EXPECT_EQ(store->GetInt("level"), 4);
    EXPECT_EQ(store->GetInt("coins"), 250);
}
