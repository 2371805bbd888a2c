#pragma once
// The social layer's constant port: the maximum of lives (8 while the pass is active, else 5).

class IPlexaConstant {
  public:
    virtual ~IPlexaConstant() = default;
    virtual int MaxDonate() = 0;
};

class IPlexaData {
  public:
    // Registered by the settings screen when it wakes; null before that.
    static IPlexaConstant* Delegate;
};
