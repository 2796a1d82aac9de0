/*
 * Builds small UI trees in code on a headless game and feeds the event system made-up pointer
 * events, so a test can lay out rects, press them and look at the result. A test starts with a
 * canvas, hangs rects below it and adds images or buttons to them; taps and drags then go straight
 * to EventSystem::ProcessPointer. The helpers create objects through GameObject::Create and hand
 * back references, so they own nothing. Screen size and event state are static, which is why they
 * are set anew before each test.
 */
#pragma once

// Small UI trees built in code: a canvas on a headless engine, rect helpers and pointer taps.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiSystem.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <string>

namespace UiTest
{

using namespace Engine;

class UiFixture : public ::testing::Test
{
  protected:
    // GoogleTest calls this after the fixture's members are built, so the headless game already
    // exists here.
    void SetUp() override
    {
        UiSystem::SetScreenSize({1080.0f, 1920.0f});
        EventSystem::Reset();
    }

    static Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0)
    {
        GameObject& go = GameObject::Create(name);
        go.AddComponent<RectTransform>();
        Canvas& canvas = go.AddComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    // The parent may be any component, since only its transform is used. The fields are written
    // after the component is added, and no layout call is made here.
    static RectTransform& MakeRect(Component& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                                   Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f})
    {
        GameObject& go = GameObject::Create(name, &parent.GetTransform());
        RectTransform& rect = go.AddComponent<RectTransform>();
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        rect.pivot = pivot;
        return rect;
    }

    /// A point-anchored rect at the centre of its parent, offset by `position`.
    static RectTransform& MakeCentered(Component& parent, const std::string& name, Vector2 position, Vector2 size)
    {
        return MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    }

    static Image& AddImage(RectTransform& rect, Color color = Color::White())
    {
        Image& image = rect.GetGameObject().AddComponent<Image>();
        image.color = color;
        return image;
    }

    /// An image button that counts its clicks.
    struct CountingButton
    {
        RectTransform* rect = nullptr;
        Button* button = nullptr;
        Image* image = nullptr;
        int clicks = 0;
    };
    static void MakeButton(CountingButton& out, Component& parent, const std::string& name, Vector2 position,
                           Vector2 size)
    {
        out.rect = &MakeCentered(parent, name, position, size);
        out.image = &AddImage(*out.rect);
        out.button = &out.rect->GetGameObject().AddComponent<Button>();
        // The listener keeps this address, so `out` must stay where it is for as long as the
        // button can be clicked. That is why the caller passes the struct in instead of getting it
        // back by value.
        int* clicks = &out.clicks;
        out.button->onClick.AddListener([clicks] { ++*clicks; });
    }

    static void Tap(Vector2 at, int pointer = 0)
    {
        EventSystem::ProcessPointer(pointer, at, TouchPhase::Began);
        EventSystem::ProcessPointer(pointer, at, TouchPhase::Ended);
    }

    /// Press at `from`, move in `steps` to `to`, release there.
    static void Drag(Vector2 from, Vector2 to, int steps = 8, int pointer = 0)
    {
        EventSystem::ProcessPointer(pointer, from, TouchPhase::Began);
        // Counting from 1 to `steps` puts the last move exactly on `to`: from x 0 to x 80 in 8
        // steps the moves are at 10, 20 and so on up to 80. With `steps` 0 no move is sent, only
        // press and release.
        for (int i = 1; i <= steps; ++i)
            EventSystem::ProcessPointer(pointer, Vector2::LerpUnclamped(from, to, static_cast<float>(i) / steps),
                                        TouchPhase::Moved);
        EventSystem::ProcessPointer(pointer, to, TouchPhase::Ended);
    }

    Testing::HeadlessGame game;
};

// The tolerance is absolute and applies to each field by itself; a field that is off does not stop
// the checks after it.
inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 0.01f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

} // namespace UiTest
