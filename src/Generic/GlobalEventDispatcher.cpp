#include "Generic/GlobalEventDispatcher.h"

namespace Generic
{

GlobalEventDispatcher& GlobalEventDispatcher::Instance()
{
    // Never destroyed, so objects that unsubscribe from their own destructors at exit still find it.
    static GlobalEventDispatcher* instance = new GlobalEventDispatcher();
    return *instance;
}

void GlobalEventDispatcher::Clear()
{
    // A dispatch in progress holds its own reference to its entry, so dropping ours is safe.
    _delegates.clear();
}

} // namespace Generic
