/*
 * Thin static calls into Orbik for rewarded videos and the version string.
 */
#include "OrbikWrapper.h"

#include "Sdk/Orbik.h"

bool OrbikWrapper::CanShowRewarded(const std::string& place)
{
    return Orbik::isRewardedAvailable(place);
}

void OrbikWrapper::ShowRewarded(const std::string& place, std::function<void(bool)> onCloseCallback)
{
    if (Orbik::isRewardedAvailable(place))
        Orbik::showRewarded(place, std::move(onCloseCallback));
}

std::string OrbikWrapper::GetAppVersionWithABTest()
{
    std::string version = Orbik::appVersion();
    int segment = Orbik::testSegment();
    // Version "1.4" with segment 3 becomes "1.4.3"; with segment 0 it stays "1.4".
    if (segment != 0)
        version += "." + std::to_string(segment);
    return version;
}
