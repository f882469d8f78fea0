// The pages of the simulated operator site. Every value put into a page is escaped for
// the place it lands in (HTML text, attribute, script string or URL).
#pragma once

#include <string>

#include "sim_state.h"

namespace operator_sim {

std::string LoginPage(const Settings& settings, const std::string& notice);
// The login page's stylesheet, the one resource of the site that browsers may cache.
std::string LoginSiteStyle();
std::string ServerListPage(const Settings& settings, const std::string& account);
std::string GamePage(const Settings& settings, const std::string& zone_id, const std::string& uid);
std::string AirStartPage(const std::string& target);
std::string ClientCommandPage(const std::string& query);
std::string FlashCheckPage(const Settings& settings);
std::string FlashInstallerPage();
std::string ServerInfoXml(const Settings& settings, const std::string& zone_id);

}  // namespace operator_sim
