#include "shell/window/page_scripts.hpp"

#include "core/service_domain.hpp"
#include "shell/window/script_string_literal.hpp"

namespace vantrel::shell {

std::string replace_location_script(std::string_view url) {
  return "(function(){ try { window.location.replace(" + script_string_literal(url) +
         "); } catch(e){} })();";
}

std::string setup_redirect_script(std::string_view url) {
  return "(function(){ try { var p = window.location.pathname || ''; "
         "if (!p.startsWith('/setup')) { window.location.replace(" +
         script_string_literal(url) + "); } } catch(e){} })();";
}

std::string service_origin_redirect_script(std::string_view url) {
  return "(function(){ try { if ((window.location.origin||'').indexOf('" +
         std::string(SERVICE_DOMAIN) + "') >= 0) { window.location.replace(" +
         script_string_literal(url) + "); } } catch(e){} })();";
}

}  // namespace vantrel::shell
