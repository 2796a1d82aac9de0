#pragma once

#include "Engine/Core/Application.h"
#include "Engine/Render/PixelImage.h"

#include <memory>
#include <string>
#include <sys/types.h>

namespace App
{

/// Encodes every frame of a headless run into a video: each frame is drawn offscreen and its
/// pixels go, raw RGBA top row first, down a pipe into an ffmpeg process that writes the file at
/// 60 frames a second. ffmpeg stopping early ends the recording (reported), never the game.
class Recorder final : public Engine::EngineService
{
  public:
    /// Frame rate of the video; a headless run steps 1/60 s a frame unless --fixed-dt says otherwise.
    static constexpr int kFramesPerSecond = 60;

    /// What keeps a video of this size from being made (an odd side), or empty.
    static std::string SizeProblem(int width, int height);
    /// Starts ffmpeg writing `file` (an MP4) at `width` x `height`. Null when it cannot, with
    /// `error` saying why in plain words: ffmpeg missing or broken, no encoder, an odd side.
    static std::unique_ptr<Recorder> Start(const std::string& file, int width, int height, std::string& error);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    /// Draws this frame and sends it to ffmpeg.
    void Render() override;
    void OnShutdown() override { Finish(); }
    /// After the renderer: the frame is complete, and the renderer's own drawing is not repeated.
    int Order() const override { return Engine::ServiceOrder::Render + 10; }

    /// Closes ffmpeg's input and waits for it to write the file. True when the video is whole;
    /// the second call returns the first one's answer.
    bool Finish();
    /// ffmpeg stopped taking frames, or there was nothing to draw with; the run may stop.
    bool Failed() const { return _failed; }
    int FramesWritten() const { return _framesWritten; }

  private:
    Recorder(std::string file, int width, int height, pid_t pid, int pipe);
    bool Send(const uint8_t* data, size_t size);
    // Waits for ffmpeg and describes how it ended ("exit status 1").
    std::string Reap();

    std::string _file;
    int _width = 0;
    int _height = 0;
    pid_t _pid = -1;
    int _pipe = -1;
    int _framesWritten = 0;
    bool _failed = false;
    bool _finished = false;
    bool _whole = false;
    Engine::PixelImage _frame;
};

} // namespace App
