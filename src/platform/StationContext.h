#pragma once
// The station's replaceable services: the message box, the program's dialogs, the
// main-window hooks, the tone output, the default community, the status text. One
// registry, owned by the context that main() creates; a program, a plug-in or a test
// installs its own implementation there, and the g* accessors read it. With no
// context made, a process-wide one stands in (a plug-in has its own).
//
// Every service derives from StationService, so that a destroyed service leaves every
// context it was installed in and no reference to it can dangle.
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class StationService {
 public:
  virtual ~StationService();

 protected:
  StationService();
  StationService(const StationService&) = delete;
  StationService& operator=(const StationService&) = delete;

 private:
  template <class>
  friend class ServiceRef;
  std::shared_ptr<StationService*> self_;
};

// A reference to a service that reads nullptr once the service is destroyed.
template <class S>
class ServiceRef {
 public:
  ServiceRef() = default;
  explicit ServiceRef(const S* service)
      : cell_(service ? static_cast<const StationService*>(service)->self_ : nullptr) {}
  S* get() const { return cell_ && *cell_ ? static_cast<S*>(*cell_) : nullptr; }

 private:
  std::shared_ptr<StationService*> cell_;
};

class StationContext {
 public:
  // The current context from now on, until it is destroyed (the previous one then
  // becomes current again).
  StationContext();
  ~StationContext();
  StationContext(const StationContext&) = delete;
  StationContext& operator=(const StationContext&) = delete;

  // The innermost live context.
  static StationContext& Current();

  // The installed service of that kind; nullptr when none is.
  template <class S>
  S* Get() const {
    return static_cast<S*>(find(key<S>()));
  }
  // Installs a service the caller keeps (nullptr uninstalls); returns the previous one.
  template <class S>
  S* Install(std::type_identity_t<S>* service) {
    return static_cast<S*>(set(key<S>(), service));
  }
  // Installs a service the context keeps until it ends; returns it.
  template <class S>
  S* Adopt(std::unique_ptr<std::type_identity_t<S>> service) {
    S* s = service.get();
    Install<S>(s);
    owned_.push_back(std::move(service));
    return s;
  }
  // Installs the service only when none of that kind is installed.
  template <class S>
  S* AdoptIfMissing(std::unique_ptr<std::type_identity_t<S>> service) {
    if (S* present = Get<S>()) return present;
    return Adopt<S>(std::move(service));
  }

 private:
  friend class StationService;
  struct Standing {};
  explicit StationContext(Standing);  // the process-wide one: never current by itself
  static StationContext& standing();
  using Key = const void*;
  template <class S>
  static Key key() {
    static const char k = 0;
    return &k;
  }
  StationService* find(Key key) const;
  StationService* set(Key key, StationService* service);
  void forget(const StationService* service);

  std::vector<std::pair<Key, StationService*>> slots_;
  std::vector<std::unique_ptr<StationService>> owned_;
  StationContext* previous_ = nullptr;
};

// Installs a service in the current context for a scope and restores the previous one
// (if it still lives) afterwards.
template <class S>
class ScopedService {
 public:
  explicit ScopedService(std::type_identity_t<S>* service)
      : previous_(StationContext::Current().Install<S>(service)) {}
  ~ScopedService() { StationContext::Current().Install<S>(previous_.get()); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  ServiceRef<S> previous_;
};
