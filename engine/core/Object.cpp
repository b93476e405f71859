/*
 * Numbers objects from a shared atomic counter and marks their life tokens dead on destruction.
 */
#include "Object.h"

#include <atomic>

namespace engine
{

namespace
{

std::atomic<int> gNextInstanceId{1};

} // namespace

Object::Object() : _life(std::make_shared<LifeToken>()), _instanceId(gNextInstanceId++) {}

Object::~Object()
{
    _life->alive = false;
    _life->freed = true;
}

} // namespace engine
