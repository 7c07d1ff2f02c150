/*
 * Keeps named sound requests in arrival order until they are taken, dropping the oldest once the
 * cap is passed.
 */
#include "platform/AudioOutput.h"

namespace tw {

void AudioOutput::NoteRequest(SoundRequest request) {
  // Frame and time both zero mean unstamped; a request with either one set keeps its own stamp.
  if (request.frame == 0 && request.time == 0) {
    request.frame = frame_;
    request.time = time_;
  }
  requests_.push_back(std::move(request));
  while (requests_.size() > kMaxRequests) requests_.pop_front();
}

std::vector<SoundRequest> AudioOutput::TakeRequests() {
  std::vector<SoundRequest> out(std::make_move_iterator(requests_.begin()),
                                std::make_move_iterator(requests_.end()));
  requests_.clear();
  return out;
}

}  // namespace tw
