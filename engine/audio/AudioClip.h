#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace engine
{

/// A sound loaded once by name (from "audio/<name>.wav") and shared by every source that plays it.
/// The audio system owns clips; sources and authored fields refer to them by Ref.
class AudioClip : public Object
{
public:
    AudioClip(std::string name, float lengthSeconds) : _name(std::move(name)), _length(lengthSeconds) {}

    const std::string& GetName() const override { return _name; }

    /// Seconds of sound at normal pitch.
    float GetLength() const { return _length; }

    /// What the backend decoded for this clip (null on the null backend).
    const std::shared_ptr<void>& GetBackendData() const { return _backendData; }

    void SetBackendData(std::shared_ptr<void> data) { _backendData = std::move(data); }

private:
    std::string _name;
    float _length;
    std::shared_ptr<void> _backendData;
};

} // namespace engine
