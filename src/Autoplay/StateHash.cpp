/*
 * Boils the running game down to one 64-bit number, so that two runs can be compared frame by
 * frame. HashGameState feeds a single StateHasher in a fixed order: time scale, random generator,
 * active scene, persistent scene, saved values. Each byte changes the running hash, so the order
 * of the calls is part of the result, and moving one changes every later hash. StateHashRecorder
 * calls it at its interval and keeps the results as hex text.
 */
#include "Autoplay/StateHash.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Prefs/Prefs.h"
#include "Game/Ragdoll/KillableRagdoll.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string_view>

namespace Autoplay
{
namespace
{
// FNV-1a over the exact bits: a difference in the last place of a float is a different game.
class StateHasher
{
  public:
    // Xor first, then multiply, which is what makes this FNV-1a rather than FNV-1. The
    // multiplication wraps at 64 bits by design.
    void Bytes(const void* data, size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
        {
            _hash ^= p[i];
            _hash *= 0x100000001b3ull;
        }
    }
    void Word(std::uint32_t value) { Bytes(&value, sizeof value); }
    void Int(int value) { Word(static_cast<std::uint32_t>(value)); }
    // Hashes the bit pattern and not the number, so 0.0 and -0.0 count as different.
    void Float(float value) { Word(std::bit_cast<std::uint32_t>(value)); }
    void Text(std::string_view text)
    {
        // The length goes in first to mark where a text ends; without it "ab" then "c" would hash
        // like "a" then "bc".
        Int(static_cast<int>(text.size()));
        Bytes(text.data(), text.size());
    }
    std::uint64_t Value() const { return _hash; }

  private:
    std::uint64_t _hash = 0xcbf29ce484222325ull;
};

// Hierarchy order (roots in creation order, then depth first) is the same in every run, which
// neither addresses nor hash tables promise.
void HashScene(const Engine::Scene& scene, StateHasher& h)
{
    h.Text(scene.Name());
    std::vector<Engine::Rigidbody*> bodies;
    std::vector<Game::Ragdoll::KillableRagdoll*> people;
    for (const Engine::GameObject* root : scene.GetRootGameObjects())
    {
        root->GetComponentsInChildren(bodies, true);
        root->GetComponentsInChildren(people, true);
    }
    // The count separates the bodies from what follows, so a body more or less can't pass for
    // other data.
    h.Int(static_cast<int>(bodies.size()));
    for (const Engine::Rigidbody* body : bodies)
    {
        const Engine::Vector3 p = body->Position();
        const Engine::Quaternion q = body->Rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
            h.Float(f);
    }
    h.Int(static_cast<int>(people.size()));
    // Two flags in one number: 1 is alive, 2 is killed, 0 is neither and 3 would be both.
    for (const Game::Ragdoll::KillableRagdoll* person : people)
        h.Int((person->IsAlive() ? 1 : 0) | (person->IsKilled() ? 2 : 0));
}

void HashPrefs(StateHasher& h)
{
    auto values = Engine::Prefs::Store().Values();
    // Sorted by key, so the order in which the store hands out its values has no effect on the
    // hash.
    std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    h.Int(static_cast<int>(values.size()));
    for (const auto& [key, value] : values)
    {
        h.Text(key);
        // The kind is hashed too, because an int and a float with the same bits are different
        // saved values.
        h.Int(static_cast<int>(value.kind));
        switch (value.kind)
        {
            case Engine::PrefsKind::Int:
                h.Int(value.intValue);
                break;
            case Engine::PrefsKind::Float:
                h.Float(value.floatValue);
                break;
            case Engine::PrefsKind::String:
                h.Text(value.stringValue);
                break;
        }
    }
}
} // namespace

std::uint64_t HashGameState()
{
    StateHasher h;
    h.Float(Engine::Time::TimeScale());
    const Engine::Random::State random = Engine::Random::GetState();
    for (std::uint32_t word : {random.s0, random.s1, random.s2, random.s3})
        h.Word(word);
    HashScene(Engine::SceneManager::ActiveScene(), h);
    HashScene(Engine::SceneManager::PersistentScene(), h);
    HashPrefs(h);
    return h.Value();
}

std::string HashText(std::uint64_t hash)
{
    // Sixteen digits and the closing null. Leading zeros are kept, so 255 becomes 00000000000000ff
    // and all texts have the same length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

void StateHashRecorder::Render()
{
    // An interval of 0 or less turns recording off; the test comes first because a remainder by
    // zero is undefined.
    if (_every > 0 && Engine::Time::FrameCount() % _every == 0)
        _hashes.push_back(HashText(HashGameState()));
}

} // namespace Autoplay
