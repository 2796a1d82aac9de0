// A player's progress must survive the process being killed right after the frame that earned it.
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Prefs/Prefs.h"
#include "Engine/Prefs/PrefsStore.h"
#include "Engine/Prefs/SqlitePrefs.h"
#include "Support/HeadlessGame.h"

#include <csignal>
#include <gtest/gtest.h>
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
    void Update() override
    {
        int frame = Time::FrameCount();
        Prefs::SetInt("coins", frame * 10);
        Prefs::SetString("last", "frame " + std::to_string(frame));
        Prefs::SetFloat("f" + std::to_string(frame), static_cast<float>(frame) * 0.5f);
    }
};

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
            if (write(pipeWrite, &byte, 1) != 1)
                _exit(3);
        }
    }
}
} // namespace

TEST(PrefsCrash, ValuesOfEveryEndedFrameSurviveSigkill)
{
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
        close(fds[1]);
        char byte = 0;
        ASSERT_EQ(read(fds[0], &byte, 1), 1);
        kill(pid, SIGKILL); // the child is somewhere in the next frame, or between frames
        int status = 0;
        waitpid(pid, &status, 0);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto store = OpenSqlitePrefs(dir.Path() / "prefs.sqlite");
        // The frame counter started at 1 and Update ran once per frame.
        EXPECT_GE(store->GetInt("coins", -1), reportAfter * 10) << "after frame " << reportAfter;
        for (int frame = 1; frame <= reportAfter; ++frame)
            EXPECT_FLOAT_EQ(store->GetFloat("f" + std::to_string(frame), -1.0f), frame * 0.5f) << frame;
    }
}
