/*
 * Projects a vector onto a plane by subtracting its part along the normal.
 */
#include "Utils/Math3d.h"

Engine::Vector3 Math3d::ProjectVectorOnPlane(Engine::Vector3 planeNormal, Engine::Vector3 vector)
{
    return vector - planeNormal * Engine::Vector3::Dot(vector, planeNormal);
}
