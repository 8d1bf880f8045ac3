#pragma once

#include <memory>

namespace zv {

// Lets a user action that raises several events notice that a handler has destroyed the
// object it acts on (a handler may unload the whole dialog), so it stops instead of going on
// with a dead object.
class Lifetime {
  public:
    std::weak_ptr<const int> watch() const { return token_; }

  private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}  // namespace zv
