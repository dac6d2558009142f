#pragma once
// A service the shell installs for every transport (the default read community, the
// status text). A transport reads the installed instance when it needs it, so a transport
// created before the shell installs one still finds it; and every reference to an
// instance reads nullptr once the instance is destroyed, so nothing can dangle.
#include <memory>

template <class Service>
class InstalledService {
 public:
  // The installed instance; nullptr until one is installed, and again after it is gone.
  static Service* Installed() { return static_cast<Service*>(installed_); }
  static void Install(Service* service) { installed_ = service; }

  // A reference a transport may keep to an instance set on it alone.
  class Ref {
   public:
    Ref() = default;
    explicit Ref(const Service* service)
        : cell_(service ? static_cast<const InstalledService*>(service)->self_ : nullptr) {}
    // The instance while it lives, nullptr when none was set or it has been destroyed.
    Service* get() const { return cell_ && *cell_ ? static_cast<Service*>(*cell_) : nullptr; }

   private:
    std::shared_ptr<InstalledService*> cell_;
  };

 protected:
  InstalledService() : self_(std::make_shared<InstalledService*>(this)) {}
  InstalledService(const InstalledService&) = delete;
  InstalledService& operator=(const InstalledService&) = delete;
  ~InstalledService() {
    *self_ = nullptr;
    if (installed_ == this) installed_ = nullptr;
  }

 private:
  std::shared_ptr<InstalledService*> self_;
  static inline InstalledService* installed_ = nullptr;
};
