// Notifications go to the system's notification centre. It serves only an
// application started from its bundle; started as a bare program (from the
// build folder), the application shows none, where asking the centre would
// end the process.

#include "notifier.hpp"

#import <Foundation/Foundation.h>
#import <UserNotifications/UserNotifications.h>

#include <atomic>

namespace {

// Last heard from the centre, which answers on a queue of its own.
std::atomic<bool> allowed{false};

bool started_from_bundle() {
  NSBundle* bundle = NSBundle.mainBundle;
  return bundle.bundleIdentifier != nil && [bundle.bundlePath hasSuffix:@".app"];
}

NSString* ns_text(const std::string& text) {
  NSString* converted = [[NSString alloc] initWithBytes:text.data()
                                                 length:text.size()
                                               encoding:NSUTF8StringEncoding];
  return converted != nil ? converted : @"";
}

}  // namespace

// The centre keeps a notification silent while its application is in front
// unless the delegate asks for it to be shown.
@interface VantrelNotificationPresenter : NSObject <UNUserNotificationCenterDelegate>
@end

@implementation VantrelNotificationPresenter

- (void)userNotificationCenter:(UNUserNotificationCenter*)center
       willPresentNotification:(UNNotification*)notification
         withCompletionHandler:(void (^)(UNNotificationPresentationOptions))completionHandler {
  (void)center;
  (void)notification;
  completionHandler(UNNotificationPresentationOptionBanner | UNNotificationPresentationOptionList |
                    UNNotificationPresentationOptionSound);
}

@end

namespace webshell {

Notifier::Notifier(std::string app_name) : app_name_(std::move(app_name)) {
  if (!started_from_bundle()) return;
  static VantrelNotificationPresenter* presenter = [[VantrelNotificationPresenter alloc] init];
  UNUserNotificationCenter* center = UNUserNotificationCenter.currentNotificationCenter;
  center.delegate = presenter;
  [center getNotificationSettingsWithCompletionHandler:^(UNNotificationSettings* settings) {
    allowed = settings.authorizationStatus == UNAuthorizationStatusAuthorized ||
              settings.authorizationStatus == UNAuthorizationStatusProvisional;
  }];
}

void Notifier::show(const std::string& title, const std::string& body) const {
  if (!started_from_bundle()) return;
  UNMutableNotificationContent* content = [[UNMutableNotificationContent alloc] init];
  content.title = ns_text(title);
  content.body = ns_text(body);
  content.sound = UNNotificationSound.defaultSound;
  // A fresh identifier each time: a request with an earlier one's identifier
  // would replace that notification instead of adding one.
  UNNotificationRequest* request =
      [UNNotificationRequest requestWithIdentifier:NSUUID.UUID.UUIDString
                                           content:content
                                           trigger:nil];
  UNUserNotificationCenter* center = UNUserNotificationCenter.currentNotificationCenter;
  // The first notification asks the user once; after that the centre
  // answers at once from the user's choice.
  [center requestAuthorizationWithOptions:(UNAuthorizationOptionAlert | UNAuthorizationOptionSound)
                        completionHandler:^(BOOL granted, NSError* error) {
                          (void)error;
                          allowed = granted != NO;
                          if (granted)
                            [center addNotificationRequest:request withCompletionHandler:nil];
                        }];
}

bool Notifier::service_available() const {
  return allowed.load();
}

}  // namespace webshell
