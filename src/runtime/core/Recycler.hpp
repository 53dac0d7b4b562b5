#pragma once

#include <memory>

namespace rt {

class GameObject;

// Takes back the objects of a tree it built as they are destroyed, so that it can bring the
// tree back later instead of building it again (a template's pool of copies). The engine runs
// every hook of destruction as usual first; the recycler gets each object once it has left the
// world.
class Recycler {
  public:
    virtual ~Recycler() = default;
    virtual void TakeBack(std::unique_ptr<GameObject> member) = 0;
    // Something was done to the tree that bringing it back would not undo (a component
    // destroyed or added on its own): the tree is freed once it is all destroyed.
    virtual void Spoil() = 0;
};

}  // namespace rt
