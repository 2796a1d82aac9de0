#include "Engine/Core/Transform.h"
#include "Engine/Physics/BackendBulletWorld.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

// The fixed step: moved transforms pushed in, the simulation advanced in substeps, poses written
// back and contacts reported.

namespace Engine::PhysicsDetail
{
namespace
{
constexpr float kSubstepTravel = 0.1f;
constexpr float kSubstepTurn = 0.5f;
constexpr int kMaxSubsteps = 8;
} // namespace

void DynamicsWorld::createPredictiveContacts(btScalar timeStep)
{
    for (int i = 0; i < m_predictiveManifolds.size(); ++i)
        m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
    m_predictiveManifolds.resizeNoInitialize(0);
    if (m_nonStaticRigidBodies.size() > 0)
        createPredictiveContactsInternal(&m_nonStaticRigidBodies[0], m_nonStaticRigidBodies.size(), timeStep);
}

// --- Poses in -----------------------------------------------------------------------------

void BulletWorld::PushPose(const Tracked& t)
{
    if (ColliderState* c = t.collider)
    {
        if (c->dirty)
            return;
        if (!(c->transform->LossyScale() == c->builtScale))
        {
            MarkCollider(*c);
            return;
        }
        if (c->staticObject)
        {
            c->staticObject->setWorldTransform(StaticPose(*c));
            world->updateSingleAabb(c->staticObject.get());
        }
        else if (BodyState* b = c->body; b && b->inWorld && !b->dirty && b->compound && c->childIndex >= 0)
        {
            b->compound->updateChildTransform(c->childIndex, ChildPose(*b, *c), true);
            world->updateSingleAabb(b->body.get());
        }
        return;
    }
    BodyState& b = *t.body;
    if (b.dirty || !b.inWorld)
        return;
    if (!(b.transform->LossyScale() == b.builtScale))
    {
        for (ColliderState* c : b.colliders)
            MarkCollider(*c);
        MarkBody(b);
        return;
    }
    btRigidBody& body = *b.body;
    const btTransform pose = PoseOf(*b.transform) * b.comLocal;
    body.setWorldTransform(pose);
    if (!b.builtKinematic)
    {
        // A dynamic body moved by hand is placed there, velocity kept.
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
    }
    world->updateSingleAabb(&body);
}

void BulletWorld::ScanPoses()
{
    changed.clear();
    const size_t count = trackedTransforms.size();
    for (size_t i = 0; i < count; ++i)
        if (trackedTransforms[i]->HasChanged())
            changed.push_back(static_cast<int>(i));
    if (changed.empty())
        return;
    for (int index : changed)
        PushPose(tracked[static_cast<size_t>(index)]);
    for (int index : changed)
        tracked[static_cast<size_t>(index)].transform->SetHasChanged(false);
}

// --- Stepping -----------------------------------------------------------------------------

int BulletWorld::PreStep(float dt)
{
    float fastest = 0.0f;
    float spinning = 0.0f;
    for (BodyState* b : dynamicOrder)
    {
        btRigidBody& body = *b->body;
        b->activeBeforeStep = body.isActive();
        if (!b->activeBeforeStep)
        {
            b->preStepVelocity.setZero();
            continue;
        }
        const Rigidbody& rb = *b->rigidbody;
        btVector3 v = body.getLinearVelocity();
        btVector3 w = body.getAngularVelocity();
        if (rb.Drag() > 0.0f)
            v *= 1.0f / (1.0f + rb.Drag() * dt);
        if (rb.AngularDrag() > 0.0f)
            w *= 1.0f / (1.0f + rb.AngularDrag() * dt);
        const float maxAngular = rb.MaxAngularVelocity();
        if (w.length2() > maxAngular * maxAngular)
            w *= maxAngular / w.length();
        body.setLinearVelocity(v);
        body.setAngularVelocity(w);
        b->preStepVelocity = v;
        b->pendingForce = body.getTotalForce();
        b->pendingTorque = body.getTotalTorque();
    }
    // A jointed body hit hard moves far from its neighbour in one step, and the joint's linear
    // model comes apart: split such steps until no joint's ends drift by more than a few
    // centimetres (or turn much) per substep. Bodies moving together never need it.
    for (const auto& j : joints)
    {
        if (!j->constraint || !(j->a->activeBeforeStep || (j->b && j->b->activeBeforeStep)))
            continue;
        const btRigidBody& a = *j->a->body;
        const btVector3 vb = j->b ? j->b->body->getLinearVelocity() : btVector3(0.0f, 0.0f, 0.0f);
        const btVector3 wb = j->b ? j->b->body->getAngularVelocity() : btVector3(0.0f, 0.0f, 0.0f);
        fastest = std::max(fastest, (a.getLinearVelocity() - vb).length2());
        spinning = std::max(spinning, (a.getAngularVelocity() - wb).length2());
    }
    const float travel = std::sqrt(fastest) * dt / kSubstepTravel;
    const float turn = std::sqrt(spinning) * dt / kSubstepTurn;
    return std::clamp(static_cast<int>(std::ceil(std::max(travel, turn))), 1, kMaxSubsteps);
}

void BulletWorld::WriteBack()
{
    written.clear();
    for (BodyState* b : dynamicOrder)
    {
        const btRigidBody& body = *b->body;
        if (!b->activeBeforeStep && !body.isActive())
            continue;
        const btTransform pose = body.getWorldTransform() * b->comLocalInverse;
        b->transform->SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        written.push_back(b);
    }
    // Our own writes are not moves to push back into the world.
    for (BodyState* b : written)
        b->transform->SetHasChanged(false);
}

void BulletWorld::Step(float dt)
{
    CheckLayers();
    Sync();
    if (dt <= 0.0f)
        return;
    const int substeps = PreStep(dt);
    const float h = dt / static_cast<float>(substeps);
    for (int i = 0; i < substeps; ++i)
    {
        if (i > 0)
            // Each substep clears the forces; a force lasts the whole fixed step.
            for (BodyState* b : dynamicOrder)
                if (b->activeBeforeStep)
                {
                    b->body->applyCentralForce(b->pendingForce);
                    b->body->applyTorque(b->pendingTorque);
                }
        world->stepSimulation(h, 0, h);
    }
    WriteBack();
    CollectContacts();
    DispatchContacts();
}

} // namespace Engine::PhysicsDetail
