#pragma once
// The run's HTTP client as a run service: run.Get<HttpSystem>().Client().Get(...).
// It polls every transfer once per frame, at the start of the frame, so that a sequence
// waiting on a request sees its result in the same frame's sequence phase.

#include "engine/core/Run.h"
#include "engine/platform/Http.h"

namespace gw {

class HttpSystem final : public System {
 public:
  // The client; requests started on it advance once per frame while the run plays.
  Http& Client() { return http_; }

  void BeginFrame(Run& run) override;

 private:
  Http http_;
};

}  // namespace gw
