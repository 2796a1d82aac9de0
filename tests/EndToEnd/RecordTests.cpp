// --record: a headless run encodes every frame it draws into an MP4 through ffmpeg. The video is
// read back with ffprobe and ffmpeg; the tests skip where those are not installed.
#include "Engine/Render/PixelImage.h"
#include "Support/HeadlessGame.h"
#include "Support/SpireProcess.h"
#include "Support/TestFiles.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

namespace
{
using Testing::Quote;
using Testing::SpireRun;

bool HaveFfmpeg()
{
    return Testing::RunCommand("command -v ffmpeg && command -v ffprobe").exitCode == 0;
}

// Frame `index` (from 0) of `video` as raw RGBA, top row first; empty when it cannot be decoded.
std::string DecodedFrame(const fs::path& video, int index)
{
    return Testing::RunCommand("ffmpeg -v error -i " + Quote(video) + " -vf 'select=eq(n\\," + std::to_string(index) +
                               ")' -frames:v 1 -f rawvideo -pix_fmt rgba - 2>/dev/null")
        .output;
}

// Mean difference per colour channel between two RGBA pictures of one size, rows read top first
// (or the second one upside down).
double MeanDifference(const Engine::PixelImage& a, const std::string& b, bool flipB)
{
    const size_t row = static_cast<size_t>(a.width) * 4;
    double total = 0.0;
    for (int y = 0; y < a.height; ++y)
    {
        const size_t rowB = static_cast<size_t>(flipB ? a.height - 1 - y : y) * row;
        for (size_t i = 0; i < row; ++i)
            if (i % 4 != 3)
                total += std::abs(int(a.rgba[y * row + i]) - int(static_cast<uint8_t>(b[rowB + i])));
    }
    return total / (static_cast<double>(a.width) * a.height * 3);
}
} // namespace

TEST(Record, SixtyFramesOfTheGameBecomeASixtyFrameVideoAtTheOffscreenSizeThatShowsWhatTheScreenshotShows)
{
    if (!HaveFfmpeg())
        GTEST_SKIP() << "ffmpeg or ffprobe is not installed (scripts/install-deps)";
    Testing::TempDir dir;
    const fs::path video = dir.Path() / "level.mp4";
    const fs::path png = dir.Path() / "frame30.png";
    SpireRun run = Testing::RunSpire("--headless --scene Scenes/GameplayScene --size 270x480 --frames 60 --record " +
                                     Quote(video) + " --screenshot " + Quote(png) + " --at-frame 30 --data-dir " +
                                     Quote(dir.Path() / "data"));
    if (run.output.find("Rendering is unavailable") != std::string::npos)
        GTEST_SKIP() << "no OpenGL on this machine:\n" << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Recorded 60 frame(s)"), std::string::npos) << run.output;
    ASSERT_TRUE(fs::exists(video));

    SpireRun probe =
        Testing::RunCommand("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                            "stream=codec_type,width,height,r_frame_rate,nb_read_frames,pix_fmt -of json " +
                            Quote(video));
    ASSERT_EQ(probe.exitCode, 0) << probe.output;
    const nlohmann::json stream = nlohmann::json::parse(probe.output).at("streams").at(0);
    EXPECT_EQ(stream.at("codec_type"), "video");
    EXPECT_EQ(stream.at("width"), 270);
    EXPECT_EQ(stream.at("height"), 480);
    EXPECT_EQ(stream.at("r_frame_rate"), "60/1");
    EXPECT_EQ(stream.at("nb_read_frames"), "60");
    EXPECT_EQ(stream.at("pix_fmt"), "yuv420p");

    // The 30th frame of the video is the 30th frame drawn, the right way up: close to the
    // screenshot of that frame (the encoding is lossy), closer than its neighbours (the camera is
    // flying in), far from it upside down.
    Engine::PixelImage shot;
    std::string error;
    ASSERT_TRUE(Engine::PixelImage::ReadFile(png, shot, &error)) << error;
    const std::string frame = DecodedFrame(video, 29);
    ASSERT_EQ(frame.size(), shot.rgba.size());
    const double upright = MeanDifference(shot, frame, false);
    EXPECT_LT(upright, 8.0);
    EXPECT_GT(MeanDifference(shot, frame, true), upright * 4.0);
    for (int neighbour : {28, 30})
    {
        const std::string other = DecodedFrame(video, neighbour);
        ASSERT_EQ(other.size(), shot.rgba.size()) << "frame " << neighbour;
        EXPECT_GT(MeanDifference(shot, other, false), upright) << "frame " << neighbour;
    }
}

TEST(Record, ProblemsAreSaidBeforeTheRunAndAnFfmpegThatStopsEarlyIsReportedWithoutKillingTheGame)
{
    if (!HaveFfmpeg())
        GTEST_SKIP() << "ffmpeg or ffprobe is not installed (scripts/install-deps)";
    Testing::TempDir dir;
    const fs::path data = dir.Path() / "data";
    // Stands in for an ffmpeg that lists its encoders, then takes a little input and gives up.
    const fs::path fakeBin = dir.Path() / "fake-bin";
    Testing::WriteTextFile(fakeBin / "ffmpeg", "#!/bin/sh\n"
                                               "case \"$*\" in\n"
                                               "  *-encoders*) echo ' V....D libx264  H.264' ;;\n"
                                               "  *) head -c 100000 >/dev/null; echo 'out of disk' >&2; exit 3 ;;\n"
                                               "esac\n");
    fs::permissions(fakeBin / "ffmpeg", fs::perms::owner_all);
    const std::string video = Quote(dir.Path() / "v.mp4");
    const std::string common = "--scene Scenes/RenderDemo --frames 30 --data-dir " + Quote(data) + " ";
    struct Case
    {
        const char* what;
        std::string args;
        std::string environment;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {"a folder that is not there", "--headless " + common + "--record " + Quote(dir.Path() / "no/v.mp4"), "", 2,
         "does not exist"},
        {"an odd side", "--headless --size 271x480 " + common + "--record " + video, "", 2,
         "needs an even width and height, not 271x480"},
        {"a window", common + "--record " + video, "", 2, "--record only works together with --headless"},
        {"no ffmpeg", "--headless " + common + "--record " + video, "PATH=" + Quote(dir.Path() / "empty"), 1,
         "ffmpeg is not installed"},
        {"ffmpeg giving up", "--headless " + common + "--record " + video,
         "PATH=" + Quote(fakeBin.string() + ":/usr/bin:/bin"), 1, "ffmpeg stopped after 0 frame(s) (exit status 3)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SpireRun run = Testing::RunSpire(c.args, c.environment);
        EXPECT_EQ(run.signal, 0) << run.output;
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}
