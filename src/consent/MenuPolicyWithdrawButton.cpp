/*
 * Decides once, as the component awakes, whether its object stays active; age and EU consent must
 * both pass, and later changes are not followed.
 */
#include "consent/MenuPolicyWithdrawButton.h"

#include "consent/MenuPolicyAge.h"
#include "consent/MenuPolicyHelper.h"
#include "engine/GameObject.h"

namespace delvora {

bool MenuPolicyWithdrawButton::IsOffered() {
    return MenuPolicyHelper::GetAge() > MenuPolicyAge::YoungestConsentingAge &&
           MenuPolicyHelper::IsEuConsent();
}

void MenuPolicyWithdrawButton::Awake() {
    if (!IsOffered()) {
        gameObject()->SetActive(false);
    }
}

}  // namespace delvora
