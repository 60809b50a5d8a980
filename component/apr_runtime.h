#pragma once

#include <apr_pools.h>

namespace harbrook::component {

// Prepares APR and the Subversion libraries once per process. Every object of
// the component calls it before its first use of either; later calls return
// at once.
void InitializeSubversion();

// A memory pool that lives as long as this object. Subversion allocates
// everything of a call in one; destroying it frees it all.
class Pool {
  public:
    // A root pool (its own allocator, so independent objects may live on
    // different threads), or a sub-pool of `parent`.
    explicit Pool(apr_pool_t* parent = nullptr);
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    apr_pool_t* get() const { return pool_; }
    operator apr_pool_t*() const { return pool_; }
    void Clear();

  private:
    apr_pool_t* pool_ = nullptr;
};

}  // namespace harbrook::component
