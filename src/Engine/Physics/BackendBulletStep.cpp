#include "Engine/Core/Transform.h"
#include "Engine/Physics/BackendBulletWorld.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

// The fixed step: moved transforms pushed in, the simulation advanced, opened joints closed, poses
// written back and contacts reported.

namespace Engine::PhysicsDetail
{
namespace
{
/// How far a joint may open before its ends are moved back together after the step.
constexpr float kJointSlack = 0.02f;
constexpr int kJointPasses = 2;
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

void BulletWorld::PreStep(float dt)
{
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
    }
}

void BulletWorld::CloseJoints()
{
    // The solver holds joints with a linear model: a body hit hard turns along an arc its joint
    // only follows along the tangent, and the joint opens by the difference. Rather than splitting
    // the whole world's step, the opening beyond a small slack (left to the solver) is closed here
    // by moving the two ends together, the lighter further. A body in several joints is pulled by
    // each in turn, so a second pass settles what the first disturbed.
    for (int pass = 0; pass < kJointPasses; ++pass)
        for (const auto& j : joints)
        {
            if (!j->constraint)
                continue;
            btRigidBody& a = *j->a->body;
            btRigidBody* b = j->b ? j->b->body.get() : nullptr;
            // Sleeping, kinematic and world ends stay where they are.
            const float wa = a.isActive() ? a.getInvMass() : 0.0f;
            const float wb = b && b->isActive() ? b->getInvMass() : 0.0f;
            if (wa + wb <= 0.0f)
                continue;
            const btVector3 gap =
                (b ? b->getWorldTransform() * j->anchorB : j->anchorB) - a.getWorldTransform() * j->anchorA;
            const float length = gap.length();
            if (length <= kJointSlack)
                continue;
            const btVector3 move = gap * ((length - kJointSlack) / (length * (wa + wb)));
            // Queries before the next step find the ends where they now are.
            if (wa > 0.0f)
            {
                a.getWorldTransform().getOrigin() += move * wa;
                world->updateSingleAabb(&a);
            }
            if (wb > 0.0f)
            {
                b->getWorldTransform().getOrigin() -= move * wb;
                world->updateSingleAabb(b);
            }
        }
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
    PreStep(dt);
    world->stepSimulation(dt, 0, dt);
    CloseJoints();
    WriteBack();
    CollectContacts();
    DispatchContacts();
}

} // namespace Engine::PhysicsDetail
